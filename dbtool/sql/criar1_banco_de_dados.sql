-- Navelo: creates the 40 tables of the database, without keys.
-- Primary keys and indexes come from criar2_indexes.sql, AUTO_INCREMENT from criar3_autoincrement.sql.
-- Navelinit runs only the statements that start with CREATE at the start of a line; read README.md before editing.

-- Union parameters (the program uses the first row)
CREATE TABLE `parametros` (
  `id` int(11) NOT NULL,
  `sindicato` varchar(60) NOT NULL,
  `fantasia` varchar(50) DEFAULT NULL,
  `tipoentidade` varchar(15) DEFAULT 'Sindicato',
  `endereco` varchar(60) DEFAULT NULL,
  `numero` varchar(8) DEFAULT NULL,
  `complemento` varchar(15) DEFAULT NULL,
  `bairro` varchar(30) DEFAULT NULL,
  `cidade` int(11) DEFAULT NULL,
  `uf` int(11) DEFAULT NULL,
  `cep` varchar(9) DEFAULT NULL,
  `cnpj` varchar(18) DEFAULT NULL,
  `telefone` varchar(20) DEFAULT NULL,
  `cartorio` varchar(50) DEFAULT NULL,
  `livro` varchar(10) DEFAULT NULL,
  `folha` varchar(10) DEFAULT NULL,
  `termo` varchar(10) DEFAULT NULL,
  `dataata` date DEFAULT NULL,
  `presidente` varchar(50) DEFAULT NULL,
  `enderpresid` varchar(60) DEFAULT NULL,
  `bairropres` varchar(30) DEFAULT NULL,
  `cidadepres` int(11) DEFAULT NULL,
  `estcivilpres` int(11) DEFAULT NULL,
  `cpfpres` varchar(18) DEFAULT NULL,
  `rgpres` varchar(10) DEFAULT NULL,
  `exprgpres` varchar(8) DEFAULT NULL,
  `iniciomandato` date DEFAULT NULL,
  `fimmandato` date DEFAULT NULL,
  `logo` longblob DEFAULT NULL,
  `larguralogo` int(11) DEFAULT NULL,
  `alturalogo` int(11) DEFAULT NULL,
  `validadecarteira` int(11) DEFAULT 720,
  `seqboleto` int(11) NOT NULL,
  `mailnome` varchar(50) DEFAULT NULL,
  `mailadmin` varchar(200) DEFAULT NULL,
  `mailhost` varchar(50) DEFAULT NULL,
  `mailporta` int(11) NOT NULL,
  `mailuser` varchar(200) DEFAULT NULL,
  `mailsenha` varchar(255) DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

-- Users who may log in
CREATE TABLE `usuario` (
  `id` int(11) NOT NULL,
  `nome` varchar(30) NOT NULL,
  `login` varchar(20) NOT NULL,
  `senha` varchar(50) NOT NULL,
  `tipo` varchar(1) NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

-- Reference tables
CREATE TABLE `uf` (
  `id` int(11) NOT NULL,
  `uf` varchar(2) NOT NULL,
  `descricao` varchar(30) DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE `cidade` (
  `id` int(11) NOT NULL,
  `cidade` varchar(40) NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE `estadocivil` (
  `id` int(11) NOT NULL,
  `estadocivil` varchar(25) NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE `ensino` (
  `id` int(11) NOT NULL,
  `ensino` varchar(50) NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE `grauparente` (
  `id` int(11) NOT NULL,
  `grauparente` varchar(30) NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE `nacionalidade` (
  `id` int(11) NOT NULL,
  `nacionalidade` varchar(30) NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE `profissao` (
  `id` int(11) NOT NULL,
  `profissao` varchar(40) NOT NULL,
  `cbo` varchar(10) DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE `localidade` (
  `id` int(11) NOT NULL,
  `localidade` varchar(50) NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE `localtrabalho` (
  `id` int(11) NOT NULL,
  `localtrabalho` varchar(50) NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE `tipoembarca` (
  `id` int(11) NOT NULL,
  `tipoembarca` varchar(40) NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE `tiposocio` (
  `id` int(11) NOT NULL,
  `tiposocio` varchar(30) NOT NULL,
  `mensalidade` double DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE `tabservicos` (
  `id` int(11) NOT NULL,
  `servico` varchar(50) NOT NULL,
  `valor` double NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE `categoria` (
  `id` int(11) NOT NULL,
  `categoria` varchar(30) NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE `atividades` (
  `id` int(11) NOT NULL,
  `atividade` varchar(50) DEFAULT NULL,
  `tipo` varchar(1) DEFAULT 'S'
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE `medico` (
  `id` int(11) NOT NULL,
  `medico` varchar(60) NOT NULL,
  `crm` varchar(15) DEFAULT NULL,
  `descricao` text DEFAULT NULL,
  `foto` longblob DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE `advogado` (
  `id` int(11) NOT NULL,
  `advogado` varchar(60) NOT NULL,
  `oab` varchar(15) DEFAULT NULL,
  `descricao` text DEFAULT NULL,
  `foto` longblob DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

-- vinculo is the bank layout number of the boleto component
CREATE TABLE `tipocobranca` (
  `id` int(11) NOT NULL,
  `tipocobranca` varchar(40) NOT NULL,
  `vinculo` int(11) NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

-- Members
CREATE TABLE `socio` (
  `id` int(11) NOT NULL,
  `inscricao` varchar(8) NOT NULL,
  `datacadastro` date NOT NULL,
  `localidade` int(11) DEFAULT NULL,
  `nome` varchar(60) NOT NULL,
  `apelido` varchar(30) DEFAULT NULL,
  `datanasc` date DEFAULT NULL,
  `sexo` varchar(1) DEFAULT NULL,
  `pai` varchar(60) DEFAULT NULL,
  `mae` varchar(60) DEFAULT NULL,
  `nacionalidade` int(11) DEFAULT NULL,
  `naturalidade` int(11) DEFAULT NULL,
  `estrangeiro` varchar(1) DEFAULT 'N',
  `naturalizado` varchar(1) DEFAULT 'N',
  `profissao` int(11) DEFAULT NULL,
  `localtrabalho` int(11) DEFAULT NULL,
  `email` varchar(200) DEFAULT NULL,
  `endereco` varchar(50) DEFAULT NULL,
  `numero` varchar(8) DEFAULT NULL,
  `complemento` varchar(15) DEFAULT NULL,
  `bairro` varchar(30) DEFAULT NULL,
  `cidade` int(11) DEFAULT NULL,
  `uf` int(11) DEFAULT NULL,
  `cep` varchar(9) DEFAULT NULL,
  `telefone` varchar(18) DEFAULT NULL,
  `estadocivil` int(11) NOT NULL,
  `grauinstrucao` int(11) NOT NULL,
  `alfabetizado` varchar(1) NOT NULL,
  `assinarnome` varchar(1) DEFAULT 'N',
  `analfabeto` varchar(1) DEFAULT 'N',
  `rg` varchar(15) DEFAULT NULL,
  `ufrg` int(11) DEFAULT NULL,
  `dtexpedicaorg` date DEFAULT NULL,
  `cpf` varchar(20) DEFAULT NULL,
  `ctps` varchar(10) DEFAULT NULL,
  `seriect` varchar(10) DEFAULT NULL,
  `dtexpct` date DEFAULT NULL,
  `titulo` varchar(20) DEFAULT NULL,
  `zona` varchar(8) DEFAULT NULL,
  `secao` varchar(8) DEFAULT NULL,
  `pis` varchar(20) DEFAULT NULL,
  `cei` varchar(20) DEFAULT NULL,
  `nit` varchar(20) DEFAULT NULL,
  `cir` varchar(20) DEFAULT NULL,
  `rgp` varchar(20) DEFAULT NULL,
  `emissaorgp` date DEFAULT NULL,
  `ufrgp` int(11) DEFAULT NULL,
  `pastasocio` varchar(20) DEFAULT NULL,
  `foto` longblob DEFAULT NULL,
  `tipo` int(11) NOT NULL,
  `mensalidade` double DEFAULT NULL,
  `datafiliacao` date DEFAULT NULL,
  `categoria` varchar(1) DEFAULT 'A',
  `embarcado` varchar(1) DEFAULT 'D',
  `peixe` varchar(1) DEFAULT 'N',
  `crustaceo` varchar(1) DEFAULT 'N',
  `marisco` varchar(1) DEFAULT 'N',
  `alga` varchar(1) DEFAULT 'N',
  `outro` varchar(1) DEFAULT 'N',
  `mar` varchar(1) DEFAULT 'N',
  `rio` varchar(1) DEFAULT 'N',
  `lago` varchar(1) DEFAULT 'N',
  `acude` varchar(1) DEFAULT 'N',
  `estuario` varchar(1) DEFAULT 'N',
  `reservatorio` varchar(1) DEFAULT 'N',
  `vinculoemprego` varchar(1) DEFAULT 'N',
  `aposentado` varchar(1) DEFAULT 'N',
  `possuiempregado` varchar(1) DEFAULT 'N',
  `cooperativa` varchar(1) DEFAULT 'N',
  `n_cooperativa` varchar(50) DEFAULT NULL,
  `cnpjcoopera` varchar(20) DEFAULT NULL,
  `tipcoopera` varchar(2) DEFAULT NULL,
  `filiado` varchar(1) DEFAULT 'S',
  `tipofiliado` varchar(1) DEFAULT 'S',
  `entfiliado` varchar(50) DEFAULT NULL,
  `cnpjfiliado` varchar(20) DEFAULT NULL,
  `uffiliado` int(11) DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

-- Member sub-records: each row belongs to one member through `socio`
CREATE TABLE `dependente` (
  `id` int(11) NOT NULL,
  `socio` int(11) NOT NULL,
  `dependente` varchar(50) NOT NULL,
  `datanasc` date DEFAULT NULL,
  `grauparente` int(11) NOT NULL,
  `cpf` varchar(20) DEFAULT NULL,
  `estadocivil` int(11) DEFAULT NULL,
  `grupofamiliar` varchar(1) DEFAULT 'S'
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE `historico` (
  `id` int(11) NOT NULL,
  `socio` int(11) DEFAULT NULL,
  `datahist` date NOT NULL,
  `historico` text DEFAULT NULL,
  `dataatende` date DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

-- mesano holds the month as mm/yyyy
CREATE TABLE `mensalidade` (
  `id` int(11) NOT NULL,
  `socio` int(11) NOT NULL,
  `mesano` varchar(7) NOT NULL,
  `descricao` text DEFAULT NULL,
  `valor` double NOT NULL,
  `datacriada` date DEFAULT NULL,
  `datavencto` date DEFAULT NULL,
  `numero` varchar(20) DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE `servicos` (
  `id` int(11) NOT NULL,
  `socio` int(11) DEFAULT NULL,
  `servico` int(11) DEFAULT NULL,
  `dataservico` date DEFAULT NULL,
  `valor` double DEFAULT NULL,
  `descricao` text DEFAULT NULL,
  `datavencto` date DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE `embarcasocio` (
  `id` int(11) NOT NULL,
  `socio` int(11) DEFAULT NULL,
  `embarcacao` int(11) DEFAULT NULL,
  `descricao` text DEFAULT NULL,
  `tipo` varchar(30) DEFAULT 'Proprietário',
  `datade` date DEFAULT NULL,
  `dataate` date DEFAULT NULL,
  `arqueacao` float DEFAULT NULL,
  `titular` varchar(50) DEFAULT NULL,
  `cpf` varchar(20) DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE `titembarca` (
  `id` int(11) NOT NULL,
  `socio` int(11) NOT NULL,
  `nome` varchar(50) DEFAULT NULL,
  `cpf` varchar(20) DEFAULT NULL,
  `datade` date DEFAULT NULL,
  `dataate` date DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE `ativpesca` (
  `id` int(11) NOT NULL,
  `socio` int(11) NOT NULL,
  `localpesca` varchar(50) DEFAULT NULL,
  `situacao` varchar(1) DEFAULT 'I',
  `condicao` varchar(1) DEFAULT 'T',
  `datade` date DEFAULT NULL,
  `dataate` date DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

-- embarcacao points to embarcasocio.id (the member's own vessel)
CREATE TABLE `ativembarca` (
  `id` int(11) NOT NULL,
  `socio` int(11) NOT NULL,
  `datade` date DEFAULT NULL,
  `dataate` date DEFAULT NULL,
  `condicao` varchar(30) DEFAULT 'Proprietário',
  `arqueacao` float DEFAULT NULL,
  `embarcacao` int(11) DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE `impostosipi` (
  `id` int(11) NOT NULL,
  `socio` int(11) NOT NULL,
  `datade` date DEFAULT NULL,
  `dataate` date DEFAULT NULL,
  `valor` float DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE `socioemprega` (
  `id` int(11) NOT NULL,
  `socio` int(11) NOT NULL,
  `nome` varchar(50) DEFAULT NULL,
  `cpf` varchar(20) DEFAULT NULL,
  `datade` date DEFAULT NULL,
  `dataate` date DEFAULT NULL,
  `tipo` varchar(1) DEFAULT 'P'
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE `pescaoutra` (
  `id` int(11) NOT NULL,
  `socio` int(11) NOT NULL,
  `atividade` int(11) NOT NULL,
  `localidade` int(11) DEFAULT NULL,
  `datade` date DEFAULT NULL,
  `dataate` date DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE `outrarenda` (
  `id` int(11) NOT NULL,
  `socio` int(11) NOT NULL,
  `atividade` varchar(30) DEFAULT NULL,
  `datade` date DEFAULT NULL,
  `dataate` date DEFAULT NULL,
  `renda` float DEFAULT NULL,
  `descricao` varchar(50) DEFAULT NULL,
  `localidade` varchar(40) DEFAULT NULL,
  `tipo` varchar(1) DEFAULT 'N'
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE `ativpesqueira` (
  `id` int(11) NOT NULL,
  `socio` int(11) NOT NULL,
  `atividade` int(11) NOT NULL,
  `tipo` varchar(1) DEFAULT 'S'
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

-- Finance: chart of accounts, entries, suppliers, assets
CREATE TABLE `classconta` (
  `id` int(11) NOT NULL,
  `grupo` int(11) NOT NULL,
  `subgrupo` int(11) DEFAULT NULL,
  `classifica` int(11) DEFAULT NULL,
  `descricao` varchar(50) DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE `conta` (
  `id` int(11) NOT NULL,
  `grupo` int(11) DEFAULT NULL,
  `subgrupo` int(11) DEFAULT NULL,
  `classifica` int(11) DEFAULT NULL,
  `sequencia` int(11) DEFAULT NULL,
  `descricao` varchar(50) NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE `lancamento` (
  `id` int(11) NOT NULL,
  `datalanca` date NOT NULL,
  `tipo` varchar(1) DEFAULT 'R',
  `grupo` int(11) DEFAULT NULL,
  `subgrupo` int(11) DEFAULT NULL,
  `classconta` int(11) DEFAULT NULL,
  `conta` int(11) NOT NULL,
  `banco` int(11) DEFAULT NULL,
  `historico` text DEFAULT NULL,
  `valor` double NOT NULL,
  `acrescimo` float DEFAULT NULL,
  `desconto` float DEFAULT NULL,
  `datavencto` date DEFAULT NULL,
  `datapagto` date DEFAULT NULL,
  `especie` varchar(1) DEFAULT 'D',
  `tipopagador` varchar(1) DEFAULT 'S',
  `pagador` varchar(50) DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE `fornecedor` (
  `id` int(11) NOT NULL,
  `nome` varchar(50) NOT NULL,
  `cnpjcpf` varchar(20) DEFAULT NULL,
  `ie` varchar(20) DEFAULT NULL,
  `datacadastro` date DEFAULT NULL,
  `endereco` varchar(50) DEFAULT NULL,
  `numero` varchar(6) DEFAULT NULL,
  `complemento` varchar(20) DEFAULT NULL,
  `bairro` varchar(30) DEFAULT NULL,
  `cidade` int(11) DEFAULT NULL,
  `uf` int(11) DEFAULT NULL,
  `cep` varchar(9) DEFAULT NULL,
  `telefone` varchar(20) DEFAULT NULL,
  `email` varchar(200) DEFAULT NULL,
  `observacoes` text DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE `patrimonio` (
  `id` int(11) NOT NULL,
  `item` varchar(60) NOT NULL,
  `dataaquisicao` date DEFAULT NULL,
  `dataremocao` date DEFAULT NULL,
  `numero` varchar(15) DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

-- Charging: bank accounts with their boleto agreements, PIX keys
-- banco.cep is 6 characters wide, unlike every other CEP column
CREATE TABLE `banco` (
  `id` int(11) NOT NULL,
  `numero` varchar(3) DEFAULT NULL,
  `banco` varchar(50) NOT NULL,
  `agencia` varchar(10) DEFAULT NULL,
  `digagencia` int(11) DEFAULT NULL,
  `conta` varchar(10) DEFAULT NULL,
  `digconta` int(11) DEFAULT NULL,
  `codcedente` varchar(20) DEFAULT NULL,
  `convenio` varchar(20) DEFAULT NULL,
  `carteira` varchar(3) DEFAULT NULL,
  `modalidade` varchar(20) DEFAULT NULL,
  `operacao` varchar(20) DEFAULT NULL,
  `cnab` varchar(1) DEFAULT NULL,
  `versaoarquivo` varchar(2) DEFAULT NULL,
  `versaolote` varchar(2) DEFAULT NULL,
  `cip` varchar(20) DEFAULT NULL,
  `localpagto` varchar(150) DEFAULT NULL,
  `tipocarteira` varchar(1) NOT NULL,
  `bdistribui` varchar(1) NOT NULL,
  `bemite` varchar(1) NOT NULL,
  `caractitulo` varchar(1) NOT NULL,
  `tipocobranca` int(11) DEFAULT NULL,
  `endereco` varchar(50) DEFAULT NULL,
  `bairro` varchar(30) DEFAULT NULL,
  `cidade` int(11) DEFAULT NULL,
  `uf` int(11) DEFAULT NULL,
  `cep` varchar(6) DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

-- nbanco is a stored copy of banco.banco, written when the row is saved
CREATE TABLE `pix` (
  `id` int(11) NOT NULL,
  `banco` int(11) NOT NULL,
  `chave` text DEFAULT NULL,
  `tipochave` varchar(1) DEFAULT NULL,
  `pix` text DEFAULT NULL,
  `qrcode` longblob DEFAULT NULL,
  `nbanco` varchar(50) DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=latin1;
