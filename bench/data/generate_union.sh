#!/usr/bin/env bash
# Builds a large union for the data-layer benchmarks: 50,000 members,
# 600,000 monthly fees (twelve each) and 200,000 other member rows.
# Usage: generate_union.sh INI_FILE   (Redu.ini naming server, port, account and database)
# The database is created first with navelinit --create from build/bin.
set -euo pipefail
ini=${1:?Redu.ini}
root=$(cd "$(dirname "$0")/../.." && pwd)
key() { grep -i "^$1=" "$ini" | head -1 | cut -d= -f2- | tr -d '\r'; }
db=$(key DataBase); [ -n "$db" ] || db=$(key Database)
host=$(key Server); port=$(key Porta); user=$(key UserID)
password=${NAVELO_BENCH_PASSWORD:?set NAVELO_BENCH_PASSWORD to the database password}

"$root/build/bin/navelinit" --create --ini "$ini" >/dev/null

mariadb --no-defaults -h "$host" -P "$port" -u "$user" -p"$password" "$db" <<'SQL'
SET SESSION unique_checks = 0;
INSERT INTO cidade (cidade) SELECT concat('Cidade ', seq) FROM seq_1_to_200;
INSERT INTO socio (inscricao, datacadastro, nome, estadocivil, grauinstrucao, alfabetizado, tipo,
                   cidade, uf, ufrg, nacionalidade, profissao, cpf, mensalidade)
SELECT lpad(seq, 6, '0'), '2020-01-01' + INTERVAL (seq % 1500) DAY,
       concat(elt(1 + seq % 8, 'Ana', 'Bruno', 'Carla', 'Diego', 'Elisa', 'Fábio', 'Gilda', 'Hélio'),
              ' ', elt(1 + (seq DIV 8) % 6, 'Souza', 'Lima', 'Pereira', 'Araújo', 'Costa', 'Moraes'),
              ' ', seq),
       1 + seq % 5, 1 + seq % 11, 'S', 1, 1 + seq % 200, 14, 14, 1, 1,
       concat(lpad(seq, 9, '0'), '-00'), 25
FROM seq_1_to_50000;
INSERT INTO mensalidade (socio, mesano, valor, datacriada, datavencto)
SELECT s.seq, concat(lpad(m.seq, 2, '0'), '/2024'), 25, '2024-01-01', '2024-01-10' + INTERVAL (m.seq - 1) MONTH
FROM seq_1_to_50000 s, seq_1_to_12 m;
INSERT INTO dependente (socio, dependente, grauparente, datanasc)
SELECT s.seq, concat('Dependente ', d.seq, ' de ', s.seq), 1 + d.seq % 9, '2010-05-05'
FROM seq_1_to_50000 s, seq_1_to_2 d;
INSERT INTO historico (socio, datahist, historico)
SELECT seq, '2024-03-01', 'Atendimento no balcão' FROM seq_1_to_50000;
INSERT INTO embarcasocio (socio, embarcacao, descricao) SELECT seq, NULL, 'Canoa' FROM seq_1_to_50000;
SQL
echo "União gerada em $db."
