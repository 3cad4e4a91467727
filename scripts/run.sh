#!/usr/bin/env bash
# Sets everything up and opens Navelo on a private local MariaDB kept in
# .localdb/ (ignored by git): packages, build, server on 127.0.0.1:3307 (or
# NAVELO_PORT), the database created on first use, Redu.ini beside the programs.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

navelo_install_packages
navelo_build

dir="$NAVELO_ROOT/.localdb"
port=${NAVELO_PORT:-3307}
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

bin="$NAVELO_ROOT/build/bin"
if [ ! -f "$bin/Redu.ini" ]; then
    printf '[BASE DE DADOS]\r\nDataBase=navelo\r\nServer=127.0.0.1\r\nPorta=%s\r\nUserID=navelo\r\nPassword=%s\r\n' \
        "$port" "$password" >"$bin/Redu.ini"
fi
if [ ! -f "$dir/criada" ]; then
    "$bin/navelinit" --create --ini "$bin/Redu.ini"
    touch "$dir/criada"
fi

program="$bin/navelinit"
[ -x "$bin/navelo" ] && program="$bin/navelo"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "Sem tela gráfica: abrindo sob xvfb-run."
    exec xvfb-run -a "$program" "$@"
fi
exec "$program" "$@"
