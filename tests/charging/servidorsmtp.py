#!/usr/bin/python3
"""Mail server for the tests: TLS (STARTTLS, or from the first byte), one login accepted,
every message received written to a folder as NNN.eml plus NNN.json (what a mail reader
makes of it: decoded headers, body text, each attachment saved as NNN-I.bin).

Prints the port it listens on and serves until its standard input closes.
--derrubar N drops the connection of the first N messages after their data arrives;
--adiar N answers the next N with a temporary refusal (451)."""

import argparse
import email
import email.policy
import json
import logging
import os
import socket
import ssl
import sys
import warnings

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword

opcoes = argparse.ArgumentParser()
opcoes.add_argument("--modo", choices=["starttls", "tls"], required=True)
opcoes.add_argument("--certificado", required=True)
opcoes.add_argument("--chave", required=True)
opcoes.add_argument("--usuario", required=True)
opcoes.add_argument("--senha", required=True)
opcoes.add_argument("--pasta", required=True)
opcoes.add_argument("--derrubar", type=int, default=0)
opcoes.add_argument("--adiar", type=int, default=0)
args = opcoes.parse_args()
# Its notes on AUTH over implicit TLS and deprecated fields are no news to the tests.
warnings.simplefilter("ignore")
logging.getLogger("mail.log").setLevel(logging.ERROR)


def autenticar(server, session, envelope, mechanism, auth_data):
    aceito = (isinstance(auth_data, LoginPassword)
              and auth_data.login == args.usuario.encode()
              and auth_data.password == args.senha.encode())
    # The refusal is spelt out: without a message of its own the server never answers it.
    return AuthResult(success=aceito, handled=False,
                      message=None if aceito else "535 5.7.8 Authentication credentials invalid")


class Caixa:
    def __init__(self):
        self.tentativas = 0
        self.recebidas = 0

    async def handle_DATA(self, server, session, envelope):
        self.tentativas += 1
        if self.tentativas <= args.derrubar:
            server.transport.close()
            return "421 4.3.0 Conexao encerrada"
        if self.tentativas <= args.derrubar + args.adiar:
            return "451 4.3.0 Tente novamente mais tarde"
        self.recebidas += 1
        base = os.path.join(args.pasta, "%03d" % self.recebidas)
        with open(base + ".eml", "wb") as f:
            f.write(envelope.original_content)
        msg = email.message_from_bytes(envelope.original_content, policy=email.policy.default)
        anexos = []
        for i, parte in enumerate(msg.iter_attachments()):
            arquivo = "%s-%d.bin" % (base, i)
            with open(arquivo, "wb") as f:
                f.write(parte.get_content())
            anexos.append({"nome": parte.get_filename(), "tipo": parte.get_content_type(),
                           "arquivo": arquivo})
        corpo = msg.get_body(preferencelist=("plain",))
        lido = {
            "envelope_de": envelope.mail_from,
            "envelope_para": envelope.rcpt_tos,
            "de": str(msg["From"]),
            "para": str(msg["To"]),
            "assunto": str(msg["Subject"]),
            "data": str(msg["Date"]),
            "id": str(msg["Message-ID"]),
            "charset": corpo.get_content_charset(),
            "texto": corpo.get_content(),
            "anexos": anexos,
        }
        # Written whole, then renamed: the test never reads half a file.
        with open(base + ".tmp", "w", encoding="utf-8") as f:
            json.dump(lido, f, ensure_ascii=False)
        os.replace(base + ".tmp", base + ".json")
        return "250 2.0.0 Recebida"


contexto = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
contexto.load_cert_chain(args.certificado, args.chave)
with socket.socket() as s:
    s.bind(("127.0.0.1", 0))
    porta = s.getsockname()[1]

parametros = dict(authenticator=autenticar, auth_required=True)
if args.modo == "starttls":
    controle = Controller(Caixa(), hostname="127.0.0.1", port=porta, tls_context=contexto,
                          require_starttls=True, **parametros)
else:
    # With TLS from the first byte the server cannot tell the session is protected.
    controle = Controller(Caixa(), hostname="127.0.0.1", port=porta, ssl_context=contexto,
                          auth_require_tls=False, **parametros)
controle.start()
print(porta, flush=True)
sys.stdin.read()
controle.stop()
