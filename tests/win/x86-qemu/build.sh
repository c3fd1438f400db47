#!/usr/bin/env bash
# build.sh DIR: builds into DIR what runs Debian's 32-bit wine under qemu-i386 on an x86_64 kernel
# that cannot start 32-bit programs, and the probe that finds out whether it can:
#   DIR/probe-i386                  a 32-bit program that prints who runs it (probe-i386.c)
#   DIR/lib/kalvix-qemu-wine.so     the i386 shim (kalvix-qemu-wine.c), preloaded into every i386
#                                   program that qemu runs with -L DIR/root
#   DIR/root/etc/ld.so.preload      names the shim; only programs under qemu read it
#   DIR/qemu-i386-wine-binfmt       the binfmt_misc interpreter: qemu-i386 -L DIR/root (static)
#   DIR/wine32-qemu                 the 32-bit wine loader under qemu, where there is no binfmt_misc
#   DIR/binfmt-register             the line to write to binfmt_misc's register file, for a
#                                   handler named in DIR/binfmt-name (one name per DIR, so that
#                                   test runs of several trees keep their own)
# Needs gcc, binutils and libc6-dev (amd64) and libc6:i386 (which wine32:i386 brings); no headers
# or start files of the 32-bit libc: the shim declares what it uses and the probe uses none.
set -euo pipefail
DIR=$(mkdir -p "$1" && cd "$1" && pwd)
SRC=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$DIR/lib" "$DIR/root/etc"
gcc -m32 -O2 -static -nostdlib -ffreestanding -fno-pic -fno-stack-protector -Wall \
  -o "$DIR/probe-i386" "$SRC/probe-i386.c"
gcc -m32 -O2 -fPIC -fno-stack-protector -Wall -Wno-builtin-declaration-mismatch \
  -c "$SRC/kalvix-qemu-wine.c" -o "$DIR/kalvix-qemu-wine.o"
ld -m elf_i386 -shared -o "$DIR/lib/kalvix-qemu-wine.so" "$DIR/kalvix-qemu-wine.o" /lib/i386-linux-gnu/libc.so.6
echo "$DIR/lib/kalvix-qemu-wine.so" >"$DIR/root/etc/ld.so.preload"
gcc -O2 -static -Wall -DQEMU_ROOT="\"$DIR/root\"" -o "$DIR/qemu-i386-wine-binfmt" "$SRC/qemu-i386-wine-binfmt.c"
cat >"$DIR/wine32-qemu" <<EOS
#!/bin/sh
# 32-bit wine under qemu-i386 without binfmt_misc: the shim turns wine's own starts of i386
# programs into qemu-i386 runs too; WINELOADERNOEXEC keeps the loader from re-executing itself.
export KALVIX_QEMU_ROOT="$DIR/root" WINELOADERNOEXEC=1
exec /usr/bin/qemu-i386 -L "\$KALVIX_QEMU_ROOT" /usr/lib/wine/wine "\$@"
EOS
chmod +x "$DIR/wine32-qemu"
# i386 ELF executables and shared objects (e_type 2 or 3, e_machine 3). P: the program keeps its
# argv[0] (wine reads it); F: the interpreter is opened at registration, so that it is found from
# every mount namespace and whatever the program's root.
name="kalvix-i386-$(printf '%s' "$DIR" | cksum | cut -d ' ' -f 1)"
echo "$name" >"$DIR/binfmt-name"
printf '%s' ":$name"':M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:'"$DIR"'/qemu-i386-wine-binfmt:PF' >"$DIR/binfmt-register"
