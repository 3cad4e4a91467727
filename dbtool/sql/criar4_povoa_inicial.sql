-- Navelo: initial rows of a new database.
-- Navelinit runs only the statements that start with INSERT INTO at the start of a line; read README.md before editing.
-- Every row carries its id, so a second run fails on the duplicate key and changes nothing.
-- uf, ensino, grauparente and estadocivil hold the same rows, in the same order, that Navelo itself puts into
-- these tables when it finds them empty.

INSERT INTO `uf` (`id`, `uf`, `descricao`) VALUES
  (1, 'AC', 'Acre'),
  (2, 'AL', 'Alagoas'),
  (3, 'AP', 'Amapá'),
  (4, 'AM', 'Amazonas'),
  (5, 'BA', 'Bahia'),
  (6, 'CE', 'Ceará'),
  (7, 'DF', 'Distrito Federal'),
  (8, 'ES', 'Espírito Santo'),
  (9, 'GO', 'Goiás'),
  (10, 'MA', 'Maranhão'),
  (11, 'MT', 'Mato Grosso'),
  (12, 'MS', 'Mato Grosso do Sul'),
  (13, 'MG', 'Minas Gerais'),
  (14, 'PA', 'Pará'),
  (15, 'PB', 'Paraíba'),
  (16, 'PR', 'Paraná'),
  (17, 'PE', 'Pernambuco'),
  (18, 'PI', 'Piauí'),
  (19, 'RJ', 'Rio de Janeiro'),
  (20, 'RN', 'Rio Grande do Norte'),
  (21, 'RS', 'Rio Grande do Sul'),
  (22, 'RO', 'Rondônia'),
  (23, 'RR', 'Roraima'),
  (24, 'SC', 'Santa Catarina'),
  (25, 'SP', 'São Paulo'),
  (26, 'SE', 'Sergipe'),
  (27, 'TO', 'Tocantins');

INSERT INTO `ensino` (`id`, `ensino`) VALUES
  (1, 'Analfabeto'),
  (2, 'Ensino Fundamental completo'),
  (3, 'Ensino Fundamental incompleto'),
  (4, 'Ensino Médio completo'),
  (5, 'Ensino Médio incompleto'),
  (6, 'Superior completo'),
  (7, 'Superior incompleto'),
  (8, 'Pós-graduação'),
  (9, 'Mestrado'),
  (10, 'Doutorado'),
  (11, 'Pós-doutorado');

INSERT INTO `grauparente` (`id`, `grauparente`) VALUES
  (1, 'Bisneto(a)'),
  (2, 'Companheiro(a)'),
  (3, 'Cônjuge'),
  (4, 'Enteado(a)'),
  (5, 'Filho(a)'),
  (6, 'Mãe'),
  (7, 'Neto(a)'),
  (8, 'Pai'),
  (9, 'Sogro(a)');

INSERT INTO `estadocivil` (`id`, `estadocivil`) VALUES
  (1, 'Solteiro(a)'),
  (2, 'Casado(a)'),
  (3, 'Separado(a)'),
  (4, 'Divorciado(a)'),
  (5, 'Viúvo(a)');

-- vinculo is the bank layout number of the boleto component; no screen edits this table
INSERT INTO `tipocobranca` (`id`, `tipocobranca`, `vinculo`) VALUES
  (1, 'Banco do Brasil', 1),
  (2, 'Santander', 2),
  (3, 'Caixa Econômica Federal (SIGCB)', 3),
  (4, 'Bradesco', 5),
  (5, 'Itaú', 6),
  (6, 'Sicredi', 8),
  (7, 'Sicoob (Bancoob)', 9),
  (8, 'Banrisul', 10),
  (9, 'Banco do Nordeste', 13),
  (10, 'Banco da Amazônia', 20),
  (11, 'Banco do Brasil (API)', 36),
  (12, 'Banco do Brasil (Web Service)', 37);

INSERT INTO `nacionalidade` (`id`, `nacionalidade`) VALUES
  (1, 'Brasileira');

-- CBO 2002 codes of the family 6310 (pescadores polivalentes)
INSERT INTO `profissao` (`id`, `profissao`, `cbo`) VALUES
  (1, 'Pescador artesanal de peixes e camarões', '6310-20'),
  (2, 'Catador de caranguejos e siris', '6310-05');

-- The office sets the monthly fee of each member type on its screen
INSERT INTO `tiposocio` (`id`, `tiposocio`, `mensalidade`) VALUES
  (1, 'Efetivo', NULL),
  (2, 'Aposentado(a)', NULL);

-- tipo 'S': activities linked to fishing, offered on the fishing-activity screen
INSERT INTO `atividades` (`id`, `atividade`, `tipo`) VALUES
  (1, 'Pesca artesanal', 'S'),
  (2, 'Mariscagem', 'S'),
  (3, 'Cata de caranguejo e siri', 'S');

-- The union's own row, to be completed under Configurações > Parâmetros. seqboleto and mailporta are
-- required columns, so the row lets the parameters screen save without the office knowing them yet.
-- Added only to an empty table: the program reads the first row as the union.
INSERT INTO `parametros` (`id`, `sindicato`, `tipoentidade`, `seqboleto`, `mailporta`, `validadecarteira`)
  SELECT 1, 'Informe o nome da entidade em Parâmetros', 'Sindicato', 0, 587, 720
  FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM `parametros`);
