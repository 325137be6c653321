#!/usr/bin/env python3
"""Local HTTPS download server for the tests.

servidor_https.py RAIZ CERT KEY USUARIO SENHA ARQUIVO_PORTA [OPENSSL]
With OPENSSL, first makes a certificate for 127.0.0.1 into CERT and KEY. Serves
RAIZ/<route> for GET <route> with Basic authentication, writes the port it
listens on (127.0.0.1) to ARQUIVO_PORTA, and ends when that file is gone (a
test under wine cannot end a Linux process it started). Special routes:
  /redir/<x>        302 to /<x>
  /semtamanho/<x>   RAIZ/<x> without a Content-Length (chunked)
  /semfim/<x>       an endless body without a Content-Length
  /enorme/<x>       an endless body announced as a terabyte
  /gotejar/<x>      RAIZ/<x> with its Content-Length, one byte every 100 ms
  /parado/<x>       headers never come (the connection stays open for 120 s)
Every request line is appended to RAIZ/../pedidos.log.
"""
import base64
import http.server
import os
import ssl
import subprocess
import sys
import threading
import time

raiz, cert, key, usuario, senha, arquivo_porta = sys.argv[1:7]
if len(sys.argv) > 7:
    subprocess.run([sys.argv[7], "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert,
                    "-days", "2", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
raiz = os.path.abspath(raiz)
esperado = "Basic " + base64.b64encode(f"{usuario}:{senha}".encode()).decode()
registro = os.path.join(os.path.dirname(raiz), "pedidos.log")


class Pedido(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_GET(self):
        with open(registro, "a") as f:
            f.write(f"{self.path}\t{self.headers.get('Accept', '')}\t{self.headers.get('Connection', '')}\n")
        if self.headers.get("Authorization") != esperado:
            self.responder(401, b"sem acesso", {"WWW-Authenticate": 'Basic realm="z"'})
            return
        if self.path.startswith("/redir/"):
            self.responder(302, b"", {"Location": "/" + self.path[len("/redir/"):]})
            return
        for prefixo, modo in (("/semfim/", "semfim"), ("/enorme/", "enorme"), ("/parado/", "parado")):
            if self.path.startswith(prefixo):
                self.hostil(modo)
                return
        if self.path.startswith("/gotejar/"):
            caminho = os.path.normpath(os.path.join(raiz, self.path[len("/gotejar/"):]))
            if not caminho.startswith(raiz + os.sep) or not os.path.isfile(caminho):
                self.responder(404, b"nao achei", {})
                return
            with open(caminho, "rb") as f:
                corpo = f.read()
            self.send_response(200)
            self.send_header("Content-Length", str(len(corpo)))
            self.end_headers()
            try:
                for i in range(len(corpo)):
                    self.wfile.write(corpo[i:i + 1])
                    self.wfile.flush()
                    time.sleep(0.1)
            except OSError:
                pass
            self.close_connection = True
            return
        sem_tamanho = self.path.startswith("/semtamanho/")
        rota = self.path[len("/semtamanho"):] if sem_tamanho else self.path
        caminho = os.path.normpath(os.path.join(raiz, rota.lstrip("/")))
        if not caminho.startswith(raiz + os.sep) or not os.path.isfile(caminho):
            self.responder(404, b"nao achei", {})
            return
        with open(caminho, "rb") as f:
            corpo = f.read()
        if sem_tamanho:
            # Chunked: the end is marked in the body itself (a body ended by
            # the close needs TLS's close_notify, which wine's Schannel misses).
            self.send_response(200)
            self.send_header("Transfer-Encoding", "chunked")
            self.end_headers()
            for i in range(0, len(corpo), 1000):
                parte = corpo[i:i + 1000]
                self.wfile.write(b"%x\r\n%s\r\n" % (len(parte), parte))
            self.wfile.write(b"0\r\n\r\n")
            return
        self.responder(200, corpo, {})

    def hostil(self, modo):
        """Answers that never end, until the client gives up."""
        try:
            if modo == "parado":
                time.sleep(120)
                return
            self.send_response(200)
            if modo == "enorme":
                self.send_header("Content-Length", str(1 << 40))
            else:
                self.send_header("Connection", "close")
            self.end_headers()
            bloco = b"x" * 65536
            while True:
                self.wfile.write(bloco)
        except OSError:
            pass
        finally:
            self.close_connection = True

    def responder(self, status, corpo, cabecalhos):
        self.send_response(status)
        for k, v in cabecalhos.items():
            self.send_header(k, v)
        self.send_header("Content-Length", str(len(corpo)))
        self.end_headers()
        self.wfile.write(corpo)


servidor = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Pedido)
contexto = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
contexto.load_cert_chain(cert, key)
servidor.socket = contexto.wrap_socket(servidor.socket, server_side=True)
with open(arquivo_porta + ".tmp", "w") as f:
    f.write(str(servidor.server_address[1]))
os.rename(arquivo_porta + ".tmp", arquivo_porta)


def vigiar():
    while os.path.exists(arquivo_porta):
        time.sleep(0.5)
    os._exit(0)


threading.Thread(target=vigiar, daemon=True).start()
servidor.serve_forever()
