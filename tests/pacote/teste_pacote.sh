#!/usr/bin/env bash
# teste_pacote.sh <build folder> <version>
# Makes both packages from the build folder, checks their files, fields and
# lintian, then unpacks them into a temporary root and runs the installed
# programs from there on an empty data folder.
set -uo pipefail

BUILD=$(cd "$1" && pwd)
VERSAO=$2
FONTE=$(cd "$(dirname "$0")/../.." && pwd)
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
falhas=0

falha() { echo "FALHA: $*"; falhas=$((falhas + 1)); }
ok() { echo "ok: $*"; }
pular() { echo "skip: $*"; }

# --- build the packages -----------------------------------------------------
if ! cpack --config "$BUILD/CPackConfig.cmake" -B "$T/dist" >"$T/cpack.log" 2>&1; then
  cat "$T/cpack.log"
  echo "FALHA: cpack não gerou os pacotes"
  exit 1
fi
DEB="$T/dist/zelupet_${VERSAO}_amd64.deb"
FER="$T/dist/zelupet-ferramentas_${VERSAO}_amd64.deb"
for d in "$DEB" "$FER"; do
  [ -f "$d" ] || { ls "$T/dist"; echo "FALHA: falta $(basename "$d")"; exit 1; }
done
ok "pacotes $(basename "$DEB") e $(basename "$FER")"

# --- file lists ---------------------------------------------------------------
# Every file and link, directories left out: "path" or "path -> target".
lista() { dpkg-deb -c "$1" | awk '$1 !~ /^d/ { $1=$2=$3=$4=$5=""; sub(/^ +/, ""); print }' | sort; }

cat >"$T/esperado-zelupet" <<FIM
./usr/bin/ZeluPet -> ../libexec/zelupet/ZeluPet
./usr/libexec/zelupet/ZeluPet
./usr/libexec/zelupet/ZeluPet-atualizar.so
./usr/libexec/zelupet/ZeluPet-contas.so
./usr/libexec/zelupet/ZeluPet-rede.so
./usr/libexec/zelupet/versao.ini
./usr/share/applications/br.com.vopel.ZeluPet.Apoie.desktop
./usr/share/applications/br.com.vopel.ZeluPet.Contas.desktop
./usr/share/doc/zelupet/changelog.gz
./usr/share/doc/zelupet/copyright
./usr/share/icons/hicolor/128x128/apps/zelupet.png
./usr/share/icons/hicolor/256x256/apps/zelupet.png
./usr/share/icons/hicolor/32x32/apps/zelupet.png
./usr/share/icons/hicolor/48x48/apps/zelupet.png
./usr/share/icons/hicolor/64x64/apps/zelupet.png
./usr/share/man/man1/ZeluPet.1.gz
./usr/share/metainfo/br.com.vopel.ZeluPet.metainfo.xml
FIM
cat >"$T/esperado-ferramentas" <<FIM
./usr/bin/pet-substituto
./usr/bin/zelu-mente
./usr/share/doc/zelupet-ferramentas/changelog.gz
./usr/share/doc/zelupet-ferramentas/copyright
./usr/share/man/man1/pet-substituto.1.gz
./usr/share/man/man1/zelu-mente.1.gz
./usr/share/zelupet-ferramentas/intencoes.txt
./usr/share/zelupet-ferramentas/respostas.txt
FIM
for par in "$DEB:esperado-zelupet" "$FER:esperado-ferramentas"; do
  d=${par%%:*} e=${par##*:}
  sort -o "$T/$e" "$T/$e"
  if diff -u "$T/$e" <(lista "$d") >"$T/dif"; then
    ok "arquivos de $(basename "$d")"
  else
    cat "$T/dif"
    falha "arquivos de $(basename "$d") (- esperado, + no pacote)"
  fi
  # Owned by root, no file writable by group or others, no stray modes.
  estranhos=$(dpkg-deb -c "$d" | awk '$2 != "root/root" || $1 !~ /^(drwxr-xr-x|-rwxr-xr-x|-rw-r--r--|lrwxrwxrwx)$/')
  [ -z "$estranhos" ] && ok "donos e permissões de $(basename "$d")" || falha "donos ou permissões: $estranhos"
done

# --- control fields -------------------------------------------------------------
campo() { dpkg-deb -f "$1" "$2"; }
confere() {  # confere <deb> <field> <expected>
  local v
  v=$(campo "$1" "$2")
  [ "$v" = "$3" ] && ok "$2 de $(basename "$1") = $3" || falha "$2 de $(basename "$1"): '$v', esperado '$3'"
}
tem_dependencia() {  # tem_dependencia <deb> <ERE matching one entry of Depends>
  if campo "$1" Depends | tr ',' '\n' | sed 's/^ *//' | grep -Eqx "$2"; then
    ok "Depends de $(basename "$1") tem $2"
  else
    falha "Depends de $(basename "$1") sem $2: $(campo "$1" Depends)"
  fi
}
confere "$DEB" Package zelupet
confere "$FER" Package zelupet-ferramentas
for d in "$DEB" "$FER"; do
  confere "$d" Version "$VERSAO"
  confere "$d" Architecture amd64
  [ -n "$(campo "$d" Maintainer)" ] || falha "Maintainer vazio em $(basename "$d")"
  [ "$(campo "$d" Description | wc -l)" -gt 2 ] || falha "Description sem texto longo em $(basename "$d")"
done
# What the modes load at run time, which shlibdeps cannot see...
for p in libqt6sql6-ibase libfbclient2 firebird3.0-server-core firebird3.0-utils qt6-qpa-plugins qt6-translations-l10n \
  'fonts-liberation2 \| fonts-dejavu-core'; do
  tem_dependencia "$DEB" "$p"
done
# ...and what shlibdeps found in the executable and in the modules beside it.
for p in 'libqt6widgets6 \(>= [^)]+\)' 'libqt6sql6 \(>= [^)]+\)' 'libcurl4 \(>= [^)]+\)' 'libc6 \(>= [^)]+\)' 'libicu[0-9]+ \(>= [^)]+\)' 'libxcb-ewmh2( \(>= [^)]+\))?'; do
  tem_dependencia "$DEB" "$p"
done
tem_dependencia "$FER" "zelupet \(= ${VERSAO//./\\.}\)"

# --- lintian and the desktop validators -------------------------------------------
if lintian --fail-on error --tag-display-limit 0 "$DEB" "$FER" >"$T/lintian.log" 2>&1; then
  ok "lintian sem erros"
else
  falha "lintian:"
fi
grep -v "running with root privileges" "$T/lintian.log"

RAIZ="$T/raiz"
mkdir -p "$RAIZ"
dpkg -x "$DEB" "$RAIZ" && dpkg -x "$FER" "$RAIZ" || { echo "FALHA: dpkg -x"; exit 1; }

for f in "$RAIZ"/usr/share/applications/*.desktop; do
  desktop-file-validate "$f" && ok "$(basename "$f") válido" || falha "desktop-file-validate $(basename "$f")"
done
grep -qx 'Exec=ZeluPet --contas' "$RAIZ/usr/share/applications/br.com.vopel.ZeluPet.Contas.desktop" &&
  grep -qx 'Exec=ZeluPet --apoie' "$RAIZ/usr/share/applications/br.com.vopel.ZeluPet.Apoie.desktop" &&
  ok "entradas do menu abrem --contas e --apoie" || falha "Exec das entradas do menu"
if appstreamcli validate --no-net "$RAIZ/usr/share/metainfo/br.com.vopel.ZeluPet.metainfo.xml" >"$T/as.log" 2>&1; then
  ok "metainfo válido"
else
  cat "$T/as.log"
  falha "appstreamcli validate"
fi
grep -q "version=\"$VERSAO\"" "$RAIZ/usr/share/metainfo/br.com.vopel.ZeluPet.metainfo.xml" ||
  falha "metainfo sem a versão $VERSAO"
zcat "$RAIZ/usr/share/doc/zelupet/changelog.gz" | head -1 | grep -q "^zelupet ($VERSAO) " ||
  falha "changelog sem a versão $VERSAO"

# The updater's file, in its format, from the one version.
printf '[pet]\nversao=%s\n' "$VERSAO" | cmp -s - "$RAIZ/usr/libexec/zelupet/versao.ini" &&
  ok "versao.ini = $VERSAO" || falha "versao.ini: $(cat "$RAIZ/usr/libexec/zelupet/versao.ini")"

# --- the installed programs ------------------------------------------------------
foto() { find "$RAIZ" -printf '%p %y %s %m %T@\n' | sort; }
foto >"$T/antes"
mkdir -p "$T/dados" "$T/run"
chmod 700 "$T/run"
# Nothing here may reach a real server: an engine download would fail at once.
ambiente=(env -u XDG_DATA_HOME APPDATA="$T/dados" XDG_RUNTIME_DIR="$T/run" ZELU_CAIXA_AUTOMATICA=1
  ZELU_SERVIDOR=https://127.0.0.1:9)
ZELUPET="$RAIZ/usr/bin/ZeluPet"

# No switch: the information box, on the X display when there is one (the
# real platform plugin), else offscreen.
plataforma=offscreen
[ -n "${DISPLAY:-}" ] && plataforma=xcb
saida=$(cd "$T" && "${ambiente[@]}" QT_QPA_PLATFORM=$plataforma timeout 60 "$ZELUPET" 2>"$T/erro")
st=$?
if [ $st -eq 0 ] && [ "$saida" = "caixa: Vopel: Este programa é aberto pelo Vopel (o Vopel.exe)." ]; then
  ok "ZeluPet instalado, sem chave ($plataforma)"
else
  cat "$T/erro"
  falha "ZeluPet sem chave: status $st, saída '$saida'"
fi

# The bills report on an empty data folder, with the system's database engine.
saida=$(cd "$T" && "${ambiente[@]}" QT_QPA_PLATFORM=offscreen timeout 120 "$ZELUPET" --contas --pdf contas.pdf 2>&1)
st=$?
if [ $st -eq 2 ] && grep -q "ainda não está disponível" <<<"$saida"; then
  pular "--contas --pdf: o modo das contas ainda não está nesta versão ($saida)"
elif [ $st -eq 0 ] && [ "$(head -c 5 "$T/contas.pdf" 2>/dev/null)" = "%PDF-" ] &&
  [ -f "$T/dados/Vopel/Contas/CONTAS.FDB" ]; then
  ok "--contas --pdf escreveu contas.pdf e criou o banco em Vopel/Contas"
  relatorio=$(pdftotext -layout "$T/contas.pdf" - 2>&1)
  grep -q "Contas à Pagar" <<<"$relatorio" && grep -q "Pag: 1/1" <<<"$relatorio" &&
    ok "o PDF é o relatório das contas" || falha "o PDF não tem o relatório: $relatorio"
else
  echo "$saida"
  falha "--contas --pdf: status $st"
fi

# The updater finds versao.ini beside the real executable behind the /usr/bin
# link: against a local server publishing the same version it says the copy is
# up to date, shown in its own format.
servidor="$T/servidor"
mkdir -p "$servidor/raiz/api/download"
echo "$VERSAO" >"$servidor/raiz/api/download/Vopel-versao.txt"
openssl req -x509 -newkey rsa:2048 -nodes -keyout "$servidor/chave.pem" -out "$servidor/cert.pem" -days 2 \
  -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 >/dev/null 2>&1
python3 "$FONTE/tests/apoio/servidor_https.py" "$servidor/raiz" "$servidor/cert.pem" "$servidor/chave.pem" \
  usuario-teste senha-teste "$servidor/porta" &
pid_servidor=$!
for _ in $(seq 100); do [ -s "$servidor/porta" ] && break; sleep 0.1; done
porta=$(cat "$servidor/porta" 2>/dev/null)
IFS=. read -r ano mes dia hhmm <<<"$VERSAO"
esperado="caixa: Atualizar o Vopel: O Vopel já está na versão mais nova ($dia/$mes/$ano ${hhmm:0:2}:${hhmm:2:2})."
saida=$(cd "$T" && "${ambiente[@]}" ZELU_SERVIDOR="https://127.0.0.1:$porta" ZELU_CERTIFICADOS="$servidor/cert.pem" \
  ZELU_SERVIDOR_USUARIO=usuario-teste ZELU_SERVIDOR_SENHA=senha-teste QT_QPA_PLATFORM=offscreen \
  timeout 60 "$ZELUPET" --atualizar 2>&1)
st=$?
kill "$pid_servidor" 2>/dev/null
wait "$pid_servidor" 2>/dev/null
if [ $st -eq 2 ] && grep -q "ainda não está disponível" <<<"$saida"; then
  pular "--atualizar: o atualizador ainda não está nesta versão ($saida)"
elif [ -z "$porta" ]; then
  falha "o servidor de teste não abriu"
elif [ "$saida" = "$esperado" ]; then
  ok "o atualizador instalado lê a versão $VERSAO do versao.ini"
else
  falha "--atualizar: status $st, saída '$saida', esperado '$esperado'"
fi

# The mind console reads the texts installed beside it.
saida=$(echo oi | "${ambiente[@]}" timeout 60 "$RAIZ/usr/bin/zelu-mente" --semente 1)
grep -q '"intencao":"oi"' <<<"$saida" && ok "zelu-mente instalado responde" || falha "zelu-mente: $saida"

foto >"$T/depois"
if diff -u "$T/antes" "$T/depois" >"$T/dif"; then
  ok "nada foi escrito na instalação"
else
  cat "$T/dif"
  falha "os programas escreveram na instalação"
fi

# Proof that zelu-mente took the installed texts: change the installed answers
# to a greeting and look for the new one.
textos="$RAIZ/usr/share/zelupet-ferramentas/respostas.txt"
awk '/^\[/ { secao = $0 } secao == "[oi]" && !/^\[/ && !/^#/ && NF { print "Resposta do pacote."; next } { print }' \
  "$textos" >"$T/respostas" && cp "$T/respostas" "$textos"
saida=$(echo oi | "${ambiente[@]}" timeout 60 "$RAIZ/usr/bin/zelu-mente" --semente 1)
grep -q '"texto":"Resposta do pacote."' <<<"$saida" && ok "zelu-mente usa os textos instalados" ||
  falha "zelu-mente não leu os textos instalados: $saida"

if [ $falhas -ne 0 ]; then
  echo "$falhas falha(s)"
  exit 1
fi
echo "pacote: tudo certo"
