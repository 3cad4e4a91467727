# Shared by run.sh and test.sh: package installation, building and a private
# MariaDB server. Sourced, not run.

NAVELO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

navelo_install_packages() {
    local wanted missing=()
    wanted=$(grep -v '^\s*#' "$NAVELO_ROOT/scripts/packages.txt" | grep -v '^\s*$')
    for p in $wanted; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Instalando pacotes: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

navelo_build() {
    cmake -S "$NAVELO_ROOT" -B "$NAVELO_ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$NAVELO_ROOT/build" -j"$(nproc)"
}

navelo_free_port() {
    python3 - <<'PY' 2>/dev/null || echo $((20000 + RANDOM % 20000))
import socket
s = socket.socket()
s.bind(("127.0.0.1", 0))
print(s.getsockname()[1])
s.close()
PY
}

navelo_mariadbd() {
    local bin
    for bin in mariadbd mysqld /usr/sbin/mariadbd /usr/sbin/mysqld; do
        command -v "$bin" >/dev/null 2>&1 && { command -v "$bin"; return; }
    done
    echo "mariadbd não encontrado" >&2
    return 1
}

# navelo_start_mariadb DIR PORT PASSWORD: a server of our own with its data in
# DIR, listening on 127.0.0.1:PORT, with the account "navelo" / PASSWORD that
# may do everything. The data folder is initialised on first use.
navelo_start_mariadb() {
    local dir=$1 port=$2 password=$3 userarg=()
    [ "$(id -u)" -eq 0 ] && userarg=(--user=root)
    mkdir -p "$dir"
    local fresh=0
    if [ ! -d "$dir/data/mysql" ]; then
        fresh=1
        mariadb-install-db --no-defaults "${userarg[@]}" --datadir="$dir/data" \
            --auth-root-authentication-method=socket --skip-test-db >"$dir/install.log" 2>&1
    fi
    "$(navelo_mariadbd)" --no-defaults "${userarg[@]}" --datadir="$dir/data" \
        --socket="$dir/mysqld.sock" --pid-file="$dir/mysqld.pid" --port="$port" \
        --bind-address=127.0.0.1 --skip-name-resolve --log-error="$dir/error.log" \
        --innodb-buffer-pool-size=256M --innodb-flush-log-at-trx-commit=2 \
        --character-set-server=latin1 --collation-server=latin1_swedish_ci >/dev/null 2>&1 &
    local i
    for i in $(seq 1 120); do
        mariadb-admin --no-defaults --socket="$dir/mysqld.sock" -uroot ping >/dev/null 2>&1 && break
        sleep 0.5
    done
    if ! mariadb-admin --no-defaults --socket="$dir/mysqld.sock" -uroot ping >/dev/null 2>&1; then
        echo "O servidor MariaDB não subiu; veja $dir/error.log" >&2
        return 1
    fi
    # The account is made once, even when an earlier start stopped before it.
    if [ $fresh -eq 1 ] || [ ! -f "$dir/conta-criada" ]; then
        mariadb --no-defaults --socket="$dir/mysqld.sock" -uroot <<SQL
CREATE USER IF NOT EXISTS 'navelo'@'127.0.0.1' IDENTIFIED BY '$password';
GRANT ALL PRIVILEGES ON *.* TO 'navelo'@'127.0.0.1' WITH GRANT OPTION;
CREATE USER IF NOT EXISTS 'navelo'@'localhost' IDENTIFIED BY '$password';
GRANT ALL PRIVILEGES ON *.* TO 'navelo'@'localhost' WITH GRANT OPTION;
FLUSH PRIVILEGES;
SQL
        touch "$dir/conta-criada"
    fi
}

navelo_stop_mariadb() {
    local dir=$1
    if [ -S "$dir/mysqld.sock" ]; then
        mariadb-admin --no-defaults --socket="$dir/mysqld.sock" -uroot shutdown >/dev/null 2>&1 || true
    fi
    if [ -f "$dir/mysqld.pid" ]; then
        kill "$(cat "$dir/mysqld.pid")" >/dev/null 2>&1 || true
    fi
}
