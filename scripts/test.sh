#!/usr/bin/env bash
# Installs what is missing, builds everything (programs, tests, benchmarks),
# starts a throwaway MariaDB on a free loopback port, runs every test with CTest
# and stops the server again. With CI=true (as .ci/run sets) the build treats
# warnings as errors.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

navelo_install_packages
# One install must leave every listed package found installed, or every later
# run would install again.
missing=$(navelo_missing_packages | tr '\n' ' ')
if [ -n "${missing// /}" ]; then
    echo "scripts/packages.txt: não encontrados como instalados: $missing" >&2
    exit 1
fi
echo "Compilando tudo em build/ (programas, testes e benchmarks)."
navelo_build

work=$(mktemp -d /tmp/navelo-test.XXXXXX)
cleanup() {
    navelo_stop_mariadb "$work/db"
    rm -rf "$work"
}
trap cleanup EXIT

port=$(navelo_free_port)
password="teste-$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n')"
navelo_start_mariadb "$work/db" "$port" "$password"

export NAVELO_TEST_DB_HOST=127.0.0.1
export NAVELO_TEST_DB_PORT=$port
export NAVELO_TEST_DB_USER=navelo
export NAVELO_TEST_DB_PASSWORD=$password
export NAVELO_MACHINE_KEY=$work/machine.key
export QT_QPA_PLATFORM=offscreen

cd "$NAVELO_ROOT/build"
ctest --output-on-failure -j2 "$@"
