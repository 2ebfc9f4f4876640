#!/usr/bin/env bash
# Removes what tools/install.sh installed into the user's home (the plug-ins
# and the two programs; tools/user-install.sh lists them), and nothing else.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/user-install.sh

for entry in "${tavik_user_install[@]}"; do
    destination=${entry#*|}
    if [ -e "$destination" ]; then
        rm -rf "$destination"
        echo "removed $destination"
    fi
done
