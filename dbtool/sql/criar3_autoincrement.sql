-- Navelo: makes `id` of every table AUTO_INCREMENT (the primary keys come from criar2_indexes.sql).
-- Navelinit runs only the statements that start with ALTER at the start of a line; read README.md before editing.

ALTER TABLE `parametros`
  MODIFY `id` int(11) NOT NULL AUTO_INCREMENT;

ALTER TABLE `usuario`
  MODIFY `id` int(11) NOT NULL AUTO_INCREMENT;

ALTER TABLE `uf`
  MODIFY `id` int(11) NOT NULL AUTO_INCREMENT;

ALTER TABLE `cidade`
  MODIFY `id` int(11) NOT NULL AUTO_INCREMENT;

ALTER TABLE `estadocivil`
  MODIFY `id` int(11) NOT NULL AUTO_INCREMENT;

ALTER TABLE `ensino`
  MODIFY `id` int(11) NOT NULL AUTO_INCREMENT;

ALTER TABLE `grauparente`
  MODIFY `id` int(11) NOT NULL AUTO_INCREMENT;

ALTER TABLE `nacionalidade`
  MODIFY `id` int(11) NOT NULL AUTO_INCREMENT;

ALTER TABLE `profissao`
  MODIFY `id` int(11) NOT NULL AUTO_INCREMENT;

ALTER TABLE `localidade`
  MODIFY `id` int(11) NOT NULL AUTO_INCREMENT;

ALTER TABLE `localtrabalho`
  MODIFY `id` int(11) NOT NULL AUTO_INCREMENT;

ALTER TABLE `tipoembarca`
  MODIFY `id` int(11) NOT NULL AUTO_INCREMENT;

ALTER TABLE `tiposocio`
  MODIFY `id` int(11) NOT NULL AUTO_INCREMENT;

ALTER TABLE `tabservicos`
  MODIFY `id` int(11) NOT NULL AUTO_INCREMENT;

ALTER TABLE `categoria`
  MODIFY `id` int(11) NOT NULL AUTO_INCREMENT;

ALTER TABLE `atividades`
  MODIFY `id` int(11) NOT NULL AUTO_INCREMENT;

ALTER TABLE `medico`
  MODIFY `id` int(11) NOT NULL AUTO_INCREMENT;

ALTER TABLE `advogado`
  MODIFY `id` int(11) NOT NULL AUTO_INCREMENT;

ALTER TABLE `tipocobranca`
  MODIFY `id` int(11) NOT NULL AUTO_INCREMENT;

ALTER TABLE `socio`
  MODIFY `id` int(11) NOT NULL AUTO_INCREMENT;

ALTER TABLE `dependente`
  MODIFY `id` int(11) NOT NULL AUTO_INCREMENT;

ALTER TABLE `historico`
  MODIFY `id` int(11) NOT NULL AUTO_INCREMENT;

ALTER TABLE `mensalidade`
  MODIFY `id` int(11) NOT NULL AUTO_INCREMENT;

ALTER TABLE `servicos`
  MODIFY `id` int(11) NOT NULL AUTO_INCREMENT;

ALTER TABLE `embarcasocio`
  MODIFY `id` int(11) NOT NULL AUTO_INCREMENT;

ALTER TABLE `titembarca`
  MODIFY `id` int(11) NOT NULL AUTO_INCREMENT;

ALTER TABLE `ativpesca`
  MODIFY `id` int(11) NOT NULL AUTO_INCREMENT;

ALTER TABLE `ativembarca`
  MODIFY `id` int(11) NOT NULL AUTO_INCREMENT;

ALTER TABLE `impostosipi`
  MODIFY `id` int(11) NOT NULL AUTO_INCREMENT;

ALTER TABLE `socioemprega`
  MODIFY `id` int(11) NOT NULL AUTO_INCREMENT;

ALTER TABLE `pescaoutra`
  MODIFY `id` int(11) NOT NULL AUTO_INCREMENT;

ALTER TABLE `outrarenda`
  MODIFY `id` int(11) NOT NULL AUTO_INCREMENT;

ALTER TABLE `ativpesqueira`
  MODIFY `id` int(11) NOT NULL AUTO_INCREMENT;

ALTER TABLE `classconta`
  MODIFY `id` int(11) NOT NULL AUTO_INCREMENT;

ALTER TABLE `conta`
  MODIFY `id` int(11) NOT NULL AUTO_INCREMENT;

ALTER TABLE `lancamento`
  MODIFY `id` int(11) NOT NULL AUTO_INCREMENT;

ALTER TABLE `fornecedor`
  MODIFY `id` int(11) NOT NULL AUTO_INCREMENT;

ALTER TABLE `patrimonio`
  MODIFY `id` int(11) NOT NULL AUTO_INCREMENT;

ALTER TABLE `banco`
  MODIFY `id` int(11) NOT NULL AUTO_INCREMENT;

ALTER TABLE `pix`
  MODIFY `id` int(11) NOT NULL AUTO_INCREMENT;
