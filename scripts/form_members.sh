#!/usr/bin/env bash
# form_members.sh [build-dir]: counts the direct members of the dialog form TQorMessageForm (method
# and field declarations, moc's included) from clang's syntax tree, compiled with the flags the
# build folder (default build) recorded for the form. Prints "methods N data M total T".
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
flags=$(python3 - "$build/compile_commands.json" <<'PY'
import json, shlex, sys
commands = json.load(open(sys.argv[1]))
entry = next(c for c in commands if c["file"].endswith("taskdialog/form/qormessageform.cpp"))
print(" ".join(shlex.quote(a) for a in shlex.split(entry["command"]) if a.startswith(("-I", "-D", "-std"))))
PY
)
probe=$(mktemp --suffix=.cpp)
trap 'rm -f "$probe"' EXIT
echo '#include "taskdialog/form/qormessageform.h"' >"$probe"
eval clang++ "$flags" -fPIC -fsyntax-only -Xclang -ast-dump -Xclang -ast-dump-filter=TQorMessageForm "$probe" \
  2>/dev/null | python3 -c '
import re, sys
lines = sys.stdin.read().split("\n")
start = next(i for i, l in enumerate(lines) if re.match(r"^CXXRecordDecl .* class TQorMessageForm definition", l))
methods = fields = 0
for l in lines[start + 1:]:
    if not l.startswith(("|-", "`-")):
        if l.strip() == "" or l.startswith("Dumping"):
            break
        continue
    if re.match(r"^[|`]-(CXXMethodDecl|CXXConstructorDecl|CXXDestructorDecl|FunctionTemplateDecl)", l):
        methods += 1
    elif re.match(r"^[|`]-(FieldDecl|VarDecl)", l):
        fields += 1
print(f"methods {methods} data {fields} total {methods + fields}")
'
