/*
 * Hands out the single Sessao of the run, built on first use.
 */
#include "sessao.h"

namespace navelo {

Sessao &sessao()
{
    static Sessao s;
    return s;
}

} // namespace navelo
