#!/usr/bin/env bash
# Sets everything up and opens Navelo on a private local MariaDB kept in
# .localdb/ (ignored by git): packages, build of the two programs, server on
# 127.0.0.1:3307 (or NAVELO_PORT), the database created on first use, the
# schema brought up to date, Redu.ini beside the programs.
#
#   scripts/run.sh                 install, build, start the server, open Navelo
#   scripts/run.sh --sem-compilar  open Navelo again without installing or building
#   scripts/run.sh --navelinit     open Navelinit's window on the same Redu.ini
#   scripts/run.sh --parar         stop the private MariaDB
#
# The private MariaDB keeps running after the program closes, so the next start
# is quick; --parar stops it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

dir="$NAVELO_ROOT/.localdb"
bin="$NAVELO_ROOT/build/bin"
port=${NAVELO_PORT:-3307}

compilar=1
programa=navelo
while [ $# -gt 0 ]; do
    case "$1" in
    --parar)
        if mariadb-admin --no-defaults --socket="$dir/db/mysqld.sock" -uroot ping >/dev/null 2>&1; then
            navelo_stop_mariadb "$dir/db"
            echo "MariaDB da instalação local parado."
        else
            echo "O MariaDB da instalação local não está rodando."
        fi
        exit 0
        ;;
    --sem-compilar) compilar=0 ;;
    --navelinit) programa=navelinit ;;
    --) shift; break ;;
    *) break ;;
    esac
    shift
done

if [ $compilar -eq 1 ]; then
    navelo_install_packages
    echo "Compilando navelo e navelinit em build/ (a primeira vez leva uns 10 minutos numa"
    echo "máquina de 2 núcleos; as seguintes, só o que mudou)."
    navelo_build navelo navelinit
elif [ ! -x "$bin/navelo" ] || [ ! -x "$bin/navelinit" ]; then
    echo "Os programas ainda não foram compilados: rode scripts/run.sh sem --sem-compilar." >&2
    exit 1
fi

mkdir -p "$dir"
[ -f "$dir/senha" ] || head -c 18 /dev/urandom | base64 | tr -d '/+=' >"$dir/senha"
chmod 600 "$dir/senha"
password=$(cat "$dir/senha")

if ! mariadb-admin --no-defaults --socket="$dir/db/mysqld.sock" -uroot ping >/dev/null 2>&1; then
    if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
        echo "A porta $port já está em uso por outro programa; escolha outra, por exemplo:" >&2
        echo "    NAVELO_PORT=3310 scripts/run.sh" >&2
        exit 1
    fi
    navelo_start_mariadb "$dir/db" "$port" "$password"
    echo "MariaDB da instalação local em 127.0.0.1:$port (dados em .localdb/)."
fi

ini="$bin/Redu.ini"
if [ ! -f "$ini" ]; then
    printf '[BASE DE DADOS]\r\nDataBase=navelo\r\nServer=127.0.0.1\r\nPorta=%s\r\nUserID=navelo\r\nPassword=%s\r\n' \
        "$port" "$password" >"$ini"
fi
if [ "$programa" = navelo ]; then
    if [ ! -f "$dir/criada" ]; then
        "$bin/navelinit" --create --ini "$ini"
        touch "$dir/criada"
    fi
    "$bin/navelo" --migrate --ini "$ini"
fi

echo "O MariaDB local continua rodando depois que o programa fechar;"
echo "scripts/run.sh --parar o para, scripts/run.sh --sem-compilar abre o programa de novo."
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "Sem tela gráfica: abrindo sob xvfb-run."
    exec xvfb-run -a "$bin/$programa" "$@"
fi
exec "$bin/$programa" "$@"
