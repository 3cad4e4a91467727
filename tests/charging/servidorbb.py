#!/usr/bin/python3
"""A loopback HTTPS server that answers as Banco do Brasil's charging API ("API Cobrança" v2)
and its OAuth2 token endpoint document. Prints the port it listens on, then serves until
killed. Each request is appended to the --registro file as one JSON line (without headers).

Rules of this fixture:
- POST /oauth/token: HTTP Basic with the given client id and secret, grant_type
  client_credentials and a scope; anything else is refused with 401.
- /cobrancas/v2/boletos: the bearer token handed out and the application key in
  gw-dev-app-key (homologation) or gw-app-key (production), else 401.
- POST registers a title: a payer CPF with wrong check digits and a missing CEP are each one
  error (400 with "erros"); otherwise 201 with the title's numbers.
- GET lists the settled titles: two on the first page, one on the page at indice=2.
"""
import argparse
import base64
import datetime
import json
import ssl
import sys
import urllib.parse
from http.server import BaseHTTPRequestHandler, HTTPServer

args = None

LIQUIDADOS = [
    {"numeroBoletoBB": "00031285570000000101", "dataRegistro": "01.12.2026",
     "dataVencimento": "10.12.2026", "valorOriginal": 45.0, "carteiraConvenio": 17,
     "variacaoCarteiraConvenio": 35, "codigoEstadoTituloCobranca": 6,
     "estadoTituloCobranca": "Liquidado", "contrato": 19581316, "dataMovimento": "15.12.2026",
     "dataCredito": "16.12.2026", "valorAtual": 45.0, "valorPago": 47.25},
    {"numeroBoletoBB": "00031285570000000102", "dataRegistro": "01.12.2026",
     "dataVencimento": "15.12.2026", "valorOriginal": 1234.5, "carteiraConvenio": 17,
     "variacaoCarteiraConvenio": 35, "codigoEstadoTituloCobranca": 6,
     "estadoTituloCobranca": "Liquidado", "contrato": 19581316, "dataMovimento": "15.12.2026",
     "dataCredito": "16.12.2026", "valorAtual": 1234.5, "valorPago": 1234.5},
    {"numeroBoletoBB": "00031285570000000103", "dataRegistro": "02.12.2026",
     "dataVencimento": "16.12.2026", "valorOriginal": 80, "carteiraConvenio": 17,
     "variacaoCarteiraConvenio": 35, "codigoEstadoTituloCobranca": 6,
     "estadoTituloCobranca": "Liquidado", "contrato": 19581316, "dataMovimento": "16.12.2026",
     "dataCredito": "17.12.2026", "valorAtual": 80, "valorPago": 79.9},
]


def cpf_valido(numero):
    d = str(numero).zfill(11)
    if len(d) != 11 or d == d[0] * 11:
        return False
    for n in (9, 10):
        soma = sum(int(d[i]) * (n + 1 - i) for i in range(n))
        if (soma * 10) % 11 % 10 != int(d[n]):
            return False
    return True


def modulo10(s):
    soma = 0
    for i, c in enumerate(reversed(s)):
        p = int(c) * (2 if i % 2 == 0 else 1)
        soma += p // 10 + p % 10
    return str((10 - soma % 10) % 10)


def numeros_boleto(titulo):
    """Barcode and linha digitável of a title of a 7-digit agreement."""
    venc = datetime.datetime.strptime(titulo["dataVencimento"], "%d.%m.%Y").date()
    base = datetime.date(2025, 2, 22)
    fator = 1000 + (venc - base).days if venc >= base else (venc - datetime.date(1997, 10, 7)).days
    valor = "%010d" % round(titulo["valorOriginal"] * 100)
    livre = "000000" + titulo["numeroTituloCliente"][3:] + "%02d" % titulo["numeroCarteira"]
    sem_dv = "0019" + "%04d" % fator + valor + livre
    soma = sum(int(c) * (2 + i % 8) for i, c in enumerate(reversed(sem_dv)))
    dv = 11 - soma % 11
    dv = 1 if dv in (0, 10, 11) else dv
    barras = sem_dv[:4] + str(dv) + sem_dv[4:]
    c1 = barras[0:4] + barras[19:24]
    c2 = barras[24:34]
    c3 = barras[34:44]
    linha = c1 + modulo10(c1) + c2 + modulo10(c2) + c3 + modulo10(c3) + barras[4] + barras[5:19]
    return barras, linha


class Api(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *a):
        pass

    def responder(self, status, corpo):
        dados = json.dumps(corpo, ensure_ascii=False).encode("utf-8")
        self.send_response(status)
        self.send_header("Content-Type", "application/json; charset=utf-8")
        self.send_header("Content-Length", str(len(dados)))
        self.end_headers()
        self.wfile.write(dados)

    def anotar(self, url, corpo):
        with open(args.registro, "a", encoding="utf-8") as f:
            f.write(json.dumps({"metodo": self.command, "caminho": url.path,
                                "parametros": urllib.parse.parse_qs(url.query),
                                "corpo": corpo}, ensure_ascii=False) + "\n")

    def ler_corpo(self):
        n = int(self.headers.get("Content-Length", "0"))
        return self.rfile.read(n).decode("utf-8") if n else ""

    def autorizado(self, parametros):
        if self.headers.get("Authorization") != "Bearer " + args.token:
            self.responder(401, {"statusCode": 401, "error": "Unauthorized",
                                 "message": "Token de acesso inválido ou expirado."})
            return False
        chave = parametros.get("gw-dev-app-key", parametros.get("gw-app-key"))
        if chave != [args.app_key]:
            self.responder(401, {"statusCode": 401, "error": "Unauthorized",
                                 "message": "Chave de aplicação inválida."})
            return False
        return True

    def do_POST(self):
        url = urllib.parse.urlsplit(self.path)
        texto = self.ler_corpo()
        if url.path == "/oauth/token":
            self.anotar(url, urllib.parse.parse_qs(texto))
            esperado = "Basic " + base64.b64encode(
                (args.client_id + ":" + args.client_secret).encode()).decode()
            campos = urllib.parse.parse_qs(texto)
            if (self.headers.get("Authorization") != esperado
                    or campos.get("grant_type") != ["client_credentials"]
                    or not campos.get("scope")):
                self.responder(401, {"error": "invalid_client",
                                     "error_description": "Credenciais do cliente inválidas."})
                return
            self.responder(200, {"access_token": args.token, "token_type": "Bearer",
                                 "expires_in": 600, "scope": campos["scope"][0]})
            return
        titulo = json.loads(texto) if texto else {}
        self.anotar(url, titulo)
        if url.path != "/cobrancas/v2/boletos":
            self.responder(404, {"erros": [{"codigo": "404", "versao": "1",
                                            "mensagem": "Recurso não encontrado.",
                                            "ocorrencia": "CHOM0000000404"}]})
            return
        if not self.autorizado(urllib.parse.parse_qs(url.query)):
            return
        pagador = titulo.get("pagador", {})
        erros = []
        if pagador.get("tipoInscricao") == 1 and not cpf_valido(pagador.get("numeroInscricao", 0)):
            erros.append({"codigo": "4678420", "versao": "1",
                          "mensagem": "Número do CPF do pagador inválido.",
                          "ocorrencia": "CHOM0000012345"})
        if len(str(pagador.get("cep", ""))) != 8:
            erros.append({"codigo": "4874915", "versao": "2",
                          "mensagem": "CEP do pagador não informado ou inválido.",
                          "ocorrencia": "CHOM0000012346"})
        if erros:
            self.responder(400, {"erros": erros})
            return
        barras, linha = numeros_boleto(titulo)
        self.responder(201, {
            "numero": titulo["numeroTituloCliente"], "numeroCarteira": titulo["numeroCarteira"],
            "numeroVariacaoCarteira": titulo["numeroVariacaoCarteira"],
            "codigoCliente": 704950854, "linhaDigitavel": linha, "codigoBarraNumerico": barras,
            "numeroContratoCobranca": 19581316,
            "beneficiario": {"agencia": 452, "contaCorrente": 123873, "tipoEndereco": 1,
                             "logradouro": "Rua das Redes", "bairro": "Centro",
                             "cidade": "Laguna", "codigoCidade": 8119, "uf": "SC",
                             "cep": 88790000, "indicadorComprovacao": ""},
            "qrCode": {"url": "", "txId": "", "emv": ""}})

    def do_GET(self):
        url = urllib.parse.urlsplit(self.path)
        p = urllib.parse.parse_qs(url.query)
        self.anotar(url, None)
        if not self.autorizado(p):
            return
        faltam = [c for c in ("indicadorSituacao", "agenciaBeneficiario", "contaBeneficiario",
                              "dataInicioMovimento", "dataFimMovimento") if c not in p]
        if faltam:
            self.responder(400, {"erros": [{"codigo": "4000001", "versao": "1",
                                            "mensagem": "Campo obrigatório: " + faltam[0],
                                            "ocorrencia": "CHOM0000000001"}]})
            return
        if p.get("indice") == ["2"]:
            self.responder(200, {"indicadorContinuidade": "N", "quantidadeRegistros": 1,
                                 "proximoIndice": 0, "boletos": LIQUIDADOS[2:]})
        else:
            self.responder(200, {"indicadorContinuidade": "S", "quantidadeRegistros": 2,
                                 "proximoIndice": 2, "boletos": LIQUIDADOS[:2]})


def main():
    global args
    a = argparse.ArgumentParser()
    for nome in ("--cert", "--key", "--client-id", "--client-secret", "--app-key", "--token",
                 "--registro"):
        a.add_argument(nome, required=True)
    args = a.parse_args()
    servidor = HTTPServer(("127.0.0.1", 0), Api)
    contexto = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    contexto.load_cert_chain(args.cert, args.key)
    servidor.socket = contexto.wrap_socket(servidor.socket, server_side=True)
    print(servidor.server_address[1], flush=True)
    servidor.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
