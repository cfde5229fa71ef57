"""A D-Bus session bus that misbehaves, for start-up tests.

    bad_bus.py mute|authenticates PATH LOG

Listens on the Unix socket PATH and takes every connection. "mute" then says
nothing at all; "authenticates" lets the client in and never answers a call.
Appends "accepted" to LOG for each connection, once it is taken. Runs until
it is ended.
"""
import socket
import sys
import threading

kind, path, log = sys.argv[1:4]
held = []


def note(word):
    with open(log, "a") as f:
        f.write(word + "\n")


def authenticate(conn):
    # The server's side of the authentication, as far as a client needs it.
    heard = b""
    while True:
        data = conn.recv(4096)
        if not data:
            return
        heard += data
        while b"\r\n" in heard:
            line, heard = heard.split(b"\r\n", 1)
            line = line.lstrip(b"\0")
            if line.startswith(b"BEGIN"):
                note("authenticated")
                while conn.recv(4096):
                    pass  # calls come and are never answered
                return
            if line.startswith(b"AUTH"):
                conn.sendall(b"OK 0123456789abcdef0123456789abcdef\r\n")
            elif line.startswith(b"NEGOTIATE_UNIX_FD"):
                conn.sendall(b"AGREE_UNIX_FD\r\n")
            else:
                conn.sendall(b"ERROR\r\n")


server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
server.bind(path)
server.listen(16)
while True:
    conn, _ = server.accept()
    held.append(conn)
    note("accepted")
    if kind == "authenticates":
        threading.Thread(target=authenticate, args=(conn,), daemon=True).start()
