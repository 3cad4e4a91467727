# shellcheck shell=bash
# Shared by run.sh and test.sh: package installation, building and a private
# MariaDB server. Sourced, not run.

NAVELO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# The package names listed in scripts/packages.txt, one a line.
navelo_listed_packages() {
    grep -v '^\s*#' "$NAVELO_ROOT/scripts/packages.txt" | grep -v '^\s*$' | awk '{print $1}'
}

# Prints the listed packages that are not installed. Only real package names
# can ever be found installed: a virtual name (one that another package merely
# provides) would be reported missing on every run.
navelo_missing_packages() {
    local p
    for p in $(navelo_listed_packages); do
        dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$' ||
            echo "$p"
    done
}

navelo_install_packages() {
    local missing
    missing=$(navelo_missing_packages | tr '\n' ' ')
    [ -z "${missing// /}" ] && return 0
    echo "Instalando pacotes: $missing"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
    missing=$(navelo_missing_packages | tr '\n' ' ')
    if [ -n "${missing// /}" ]; then
        echo "Pacotes da lista scripts/packages.txt que continuam sem instalar: $missing" >&2
        echo "(nome virtual ou inexistente: ponha na lista o nome do pacote real)" >&2
        return 1
    fi
}

# navelo_build TARGET...: configures build/ once and builds the given targets
# (everything when none is given), showing the build's progress. ccache is used
# when installed; CI=true turns warnings into errors.
navelo_build() {
    local config=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
    [ "${CI:-}" = true ] && config+=(-DNAVELO_WERROR=ON)
    local generator=()
    if [ ! -f "$NAVELO_ROOT/build/CMakeCache.txt" ] && command -v ninja >/dev/null 2>&1; then
        generator=(-G Ninja)
    fi
    cmake -S "$NAVELO_ROOT" -B "$NAVELO_ROOT/build" "${generator[@]}" "${config[@]}" >/dev/null
    local targets=()
    [ $# -gt 0 ] && targets=(--target "$@")
    local start=$SECONDS
    cmake --build "$NAVELO_ROOT/build" -j"$(nproc)" "${targets[@]}"
    local took=$((SECONDS - start))
    [ $took -ge 60 ] && echo "Compilação concluída em $((took / 60)) min $((took % 60)) s."
    return 0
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
    for _ in $(seq 1 120); do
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
