#!/usr/bin/env bash
# Checks that the folders of src/ include each other only downwards, layer by layer, bottom up:
#   platform, settings, documents, common, the features, mainwindow.
# The features (commands, pages, wizards, media, site) share one layer and never include each other;
# a folder includes its own files freely. Names every include line that breaks the rule, and fails.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

LAYERS='platform=0 settings=1 documents=2 common=3 commands=4 pages=4 wizards=4 media=4 site=4 mainwindow=5'

folders=$(cd src && ls -d -- */ | tr -d /)
grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' src --include='*.h' --include='*.cpp' |
  awk -v layers="$LAYERS" -v folders="$folders" '
    BEGIN {
      n = split(layers, pairs, " ")
      for (i = 1; i <= n; i++) { split(pairs[i], kv, "="); layer[kv[1]] = kv[2] }
      n = split(folders, list, "\n")
      for (i = 1; i <= n; i++) {
        if (!(list[i] in layer)) { print "src/" list[i] "/ has no layer: give it one in scripts/check-layers.sh"; bad = 1 }
        folder[list[i]] = 1
      }
    }
    {
      split($0, where, ":")
      file = where[1]; line = where[2]
      text = substr($0, length(file) + length(line) + 3)
      split(file, parts, "/"); from = parts[2]
      target = text
      sub(/^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]/, "", target)
      sub(/[">].*$/, "", target)
      slash = index(target, "/")
      if (slash == 0) next
      to = substr(target, 1, slash - 1)
      if (to == from || !(to in folder) || !(from in layer) || !(to in layer)) next
      if (layer[to] > layer[from]) {
        print file ":" line ": " from "/ may not include " to "/, a layer above it: " text; bad = 1
      } else if (layer[to] == layer[from]) {
        print file ":" line ": " from "/ may not include " to "/, a feature beside it: " text; bad = 1
      }
    }
    END {
      if (bad) { print "Layer check failed: includes run down the layers (docs/architecture.md, \"Folders\")."; exit 1 }
      print "Layer check: every include of src/ runs down the layers."
    }'
