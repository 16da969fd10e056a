# A fingerprint of a folder: the names and types of its entries and the bytes
# of its regular files, to show that nothing in it changed. Source this file.
# Every running copy of jansettle makes the empty lock file Ledger.lock: it is
# left out, as long as it stays empty.
fingerprint() {
    (cd "$1" && for f in $(ls -A | sort); do
        if [ "$f" = Ledger.lock ] && [ -f "$f" ] && [ ! -L "$f" ] && [ ! -s "$f" ]; then continue
        elif [ -L "$f" ]; then echo "$f link $(readlink "$f")"
        elif [ -f "$f" ]; then echo "$f file $(sha256sum <"$f")"
        else echo "$f $(stat -c %F "$f")"; fi
    done)
}
