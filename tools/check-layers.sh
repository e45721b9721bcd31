#!/usr/bin/env bash
# The include rules that keep the programs' layers pointing down. Prints every include
# that breaks one and fails; silent when all hold.
#  - shared/ and frontends/ include neither program (but the browser build's main, which
#    is both programs' main as chart/main.cpp and entry/main.cpp are each one's);
#  - chart/: each folder of chart/FLOORS includes only itself and the folders listed above
#    it; chart/studies and chart/loading also nothing from shared/services (the kernels
#    and the loading stay pure: no machine, no screen); only chart/shell and chart/main.cpp
#    include chart/shell;
#  - entry/: its ground files (state, screens enum, screen text, grid state, key and field
#    reading) include no screen of it; only entry/main.cpp includes entry/lodemar_app.h.
set -euo pipefail
cd "$(dirname "$0")/.."

failures=0
fail() {
    echo "layers: $*" >&2
    failures=$((failures + 1))
}

# includes FILE: the quoted project includes of a file, one a line.
includes() { sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$1"; }

sources() { find "$@" -type f \( -name '*.cpp' -o -name '*.h' \) | sort; }

browser_main=frontends/web/web_main.cpp

for file in $(sources shared frontends); do
    [[ $file == "$browser_main" ]] && continue
    for included in $(includes "$file"); do
        case "$included" in chart/* | entry/*) fail "$file includes $included, a program" ;; esac
    done
done

mapfile -t floors < <(grep -E '^[a-z_]+$' chart/FLOORS)
for level in "${!floors[@]}"; do
    floor=${floors[$level]}
    allowed=" ${floors[*]:0:$((level + 1))} "
    for file in $(sources "chart/$floor"); do
        for included in $(includes "$file"); do
            case "$included" in
                chart/*/*)
                    target=${included#chart/}
                    target=${target%%/*}
                    [[ $allowed == *" $target "* ]] || fail "$file (floor $floor) includes $included, from above it"
                    ;;
                chart/*) fail "$file includes $included, outside every floor" ;;
                shared/services/*)
                    [[ $floor != studies && $floor != loading ]] ||
                        fail "$file (floor $floor) includes $included: the kernels and the loading stay pure"
                    ;;
            esac
        done
    done
done

for file in $(sources chart entry shared frontends); do
    case "$file" in chart/shell/* | chart/main.cpp | "$browser_main") continue ;; esac
    for included in $(includes "$file"); do
        case "$included" in chart/shell/*) fail "$file includes $included: only the shell and main.cpp do" ;; esac
    done
done

entry_ground="entry/lodemar_state.h entry/screen.h entry/screen_text.h entry/grid_state.h entry/key_reader.h entry/edit_field.h"
for file in $entry_ground; do
    for included in $(includes "$file"); do
        case "$included" in
            entry/*) [[ " $entry_ground " == *" $included "* ]] || fail "$file, ground, includes $included, a screen" ;;
        esac
    done
done
for file in $(sources entry); do
    [[ $file == entry/main.cpp || $file == entry/lodemar_app.cpp ]] && continue
    for included in $(includes "$file"); do
        [[ $included != entry/lodemar_app.h ]] || fail "$file includes $included: only main.cpp does"
    done
done

if [[ $failures -gt 0 ]]; then
    echo "layers: $failures include(s) against the rules (see chart/README.md and entry/README.md)" >&2
    exit 1
fi
