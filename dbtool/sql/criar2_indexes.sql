-- Navelo: primary keys and search indexes of every table created by criar1_banco_de_dados.sql.
-- Navelinit runs only the statements that start with ALTER at the start of a line; read README.md before editing.
-- Each key or index is its own statement, so that one already present (a second run) fails alone.
-- Indexes serve the member-bound lists (by `socio`), the name searches and the chart-of-accounts lookups.

ALTER TABLE `parametros`
  ADD PRIMARY KEY (`id`);

ALTER TABLE `usuario`
  ADD PRIMARY KEY (`id`);

ALTER TABLE `uf`
  ADD PRIMARY KEY (`id`);

ALTER TABLE `cidade`
  ADD PRIMARY KEY (`id`);

ALTER TABLE `estadocivil`
  ADD PRIMARY KEY (`id`);

ALTER TABLE `ensino`
  ADD PRIMARY KEY (`id`);

ALTER TABLE `grauparente`
  ADD PRIMARY KEY (`id`);

ALTER TABLE `nacionalidade`
  ADD PRIMARY KEY (`id`);

ALTER TABLE `profissao`
  ADD PRIMARY KEY (`id`);

ALTER TABLE `localidade`
  ADD PRIMARY KEY (`id`);

ALTER TABLE `localtrabalho`
  ADD PRIMARY KEY (`id`);

ALTER TABLE `tipoembarca`
  ADD PRIMARY KEY (`id`);

ALTER TABLE `tiposocio`
  ADD PRIMARY KEY (`id`);

ALTER TABLE `tabservicos`
  ADD PRIMARY KEY (`id`);

ALTER TABLE `categoria`
  ADD PRIMARY KEY (`id`);

ALTER TABLE `atividades`
  ADD PRIMARY KEY (`id`);

ALTER TABLE `medico`
  ADD PRIMARY KEY (`id`);

ALTER TABLE `advogado`
  ADD PRIMARY KEY (`id`);

ALTER TABLE `tipocobranca`
  ADD PRIMARY KEY (`id`);

ALTER TABLE `socio`
  ADD PRIMARY KEY (`id`);
ALTER TABLE `socio`
  ADD INDEX `socio_nome` (`nome`);
ALTER TABLE `socio`
  ADD INDEX `socio_busca` (`nome`, `apelido`, `cpf`);

ALTER TABLE `dependente`
  ADD PRIMARY KEY (`id`);
ALTER TABLE `dependente`
  ADD INDEX `dependente_socio` (`socio`);

ALTER TABLE `historico`
  ADD PRIMARY KEY (`id`);
ALTER TABLE `historico`
  ADD INDEX `historico_socio` (`socio`);

ALTER TABLE `mensalidade`
  ADD PRIMARY KEY (`id`);
ALTER TABLE `mensalidade`
  ADD INDEX `mensalidade_socio_mesano` (`socio`, `mesano`);

ALTER TABLE `servicos`
  ADD PRIMARY KEY (`id`);
ALTER TABLE `servicos`
  ADD INDEX `servicos_socio` (`socio`);

ALTER TABLE `embarcasocio`
  ADD PRIMARY KEY (`id`);
ALTER TABLE `embarcasocio`
  ADD INDEX `embarcasocio_socio` (`socio`);

ALTER TABLE `titembarca`
  ADD PRIMARY KEY (`id`);
ALTER TABLE `titembarca`
  ADD INDEX `titembarca_socio` (`socio`);

ALTER TABLE `ativpesca`
  ADD PRIMARY KEY (`id`);
ALTER TABLE `ativpesca`
  ADD INDEX `ativpesca_socio` (`socio`);

ALTER TABLE `ativembarca`
  ADD PRIMARY KEY (`id`);
ALTER TABLE `ativembarca`
  ADD INDEX `ativembarca_socio` (`socio`);

ALTER TABLE `impostosipi`
  ADD PRIMARY KEY (`id`);
ALTER TABLE `impostosipi`
  ADD INDEX `impostosipi_socio` (`socio`);

ALTER TABLE `socioemprega`
  ADD PRIMARY KEY (`id`);
ALTER TABLE `socioemprega`
  ADD INDEX `socioemprega_socio` (`socio`);

ALTER TABLE `pescaoutra`
  ADD PRIMARY KEY (`id`);
ALTER TABLE `pescaoutra`
  ADD INDEX `pescaoutra_socio` (`socio`);

ALTER TABLE `outrarenda`
  ADD PRIMARY KEY (`id`);
ALTER TABLE `outrarenda`
  ADD INDEX `outrarenda_socio` (`socio`);

ALTER TABLE `ativpesqueira`
  ADD PRIMARY KEY (`id`);
ALTER TABLE `ativpesqueira`
  ADD INDEX `ativpesqueira_socio` (`socio`);

ALTER TABLE `classconta`
  ADD PRIMARY KEY (`id`);
ALTER TABLE `classconta`
  ADD INDEX `classconta_grupo_subgrupo_classifica` (`grupo`, `subgrupo`, `classifica`);

ALTER TABLE `conta`
  ADD PRIMARY KEY (`id`);
ALTER TABLE `conta`
  ADD INDEX `conta_grupo_subgrupo_classifica_sequencia` (`grupo`, `subgrupo`, `classifica`, `sequencia`);

ALTER TABLE `lancamento`
  ADD PRIMARY KEY (`id`);
ALTER TABLE `lancamento`
  ADD INDEX `lancamento_datalanca` (`datalanca`);
ALTER TABLE `lancamento`
  ADD INDEX `lancamento_conta` (`conta`);

ALTER TABLE `fornecedor`
  ADD PRIMARY KEY (`id`);
ALTER TABLE `fornecedor`
  ADD INDEX `fornecedor_nome` (`nome`);

ALTER TABLE `patrimonio`
  ADD PRIMARY KEY (`id`);

ALTER TABLE `banco`
  ADD PRIMARY KEY (`id`);

ALTER TABLE `pix`
  ADD PRIMARY KEY (`id`);
ALTER TABLE `pix`
  ADD INDEX `pix_banco` (`banco`);
