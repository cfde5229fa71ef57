#!/usr/bin/env bash
# tools/git-hooks on tables of cases: commit-msg on messages whose subject is
# just within or just past 72 characters, pre-commit in a scratch repository
# on what is staged against what is in the working tree.
#   git_hooks.sh <tools/git-hooks> <.clang-format>
set -uo pipefail
hooks=$(cd "$1" && pwd)
style=$(realpath "$2")
command -v git >/dev/null || { echo "SKIP: git is not installed"; exit 77; }
command -v clang-format >/dev/null || { echo "SKIP: clang-format is not installed"; exit 77; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
# verdict <name> <exit> <expected exit> <text the output must hold, or ""> <output>
verdict() {
  if [ "$2" -eq "$3" ] && { [ -z "$4" ] || grep -qF -- "$4" <<<"$5"; }; then
    echo "ok   $1"
  else
    echo "FAIL $1: exit $2, expected $3${4:+ and \"$4\"}; output:"
    sed 's/^/    /' <<<"$5"
    failures=$((failures + 1))
  fi
}
# text <n> <letter>: n times the letter.
text() { printf "%$1s" "" | sed "s/ /$2/g"; }

# commit-msg <name> <expected exit> <message>
commit_msg() {
  printf '%s' "$3" >"$scratch/message"
  local out code
  # Under the C locale, as git may run it: the hook must count characters itself.
  out=$(LC_ALL=C LANG=C bash "$hooks/commit-msg" "$scratch/message" 2>&1)
  code=$?
  verdict "commit-msg: $1" "$code" "$2" "" "$out"
}
commit_msg "72 letters" 0 "$(text 72 a)"$'\n\nbody\n'
commit_msg "73 letters" 1 "$(text 73 a)"$'\n'
commit_msg "72 Cyrillic letters, 144 bytes" 0 "$(text 72 Щ)"$'\n'
commit_msg "73 Cyrillic letters" 1 "$(text 73 Щ)"$'\n'
commit_msg "a long body under a short subject" 0 $'Short subject\n\n'"$(text 200 b)"$'\n'
commit_msg "comments and blank lines before the subject" 1 $'# Please enter the message\n\n'"$(text 73 c)"$'\n'
commit_msg "a long comment before a short subject" 0 "# $(text 100 x)"$'\nShort subject\n'

# pre-commit <name> <expected exit> <text the output must hold> <commands...>: in a
# fresh repository with the style, the commands stage and change files.
good=$'int f() { return 1; }\n'
bad=$'int f() {\nreturn 1; }\n'
pre_commit() {
  local name=$1 code=$2 text=$3 out
  shift 3
  local repo
  repo=$(mktemp -d "$scratch/repo.XXXXXX")
  git init -q "$repo" && cp "$style" "$repo/.clang-format"
  local step
  for step in "$@"; do (cd "$repo" && eval "$step") || { verdict "pre-commit: $name (setting up: $step)" 1 0 "" ""; return; }; done
  out=$(cd "$repo" && bash "$hooks/pre-commit" 2>&1)
  verdict "pre-commit: $name" "$?" "$code" "$text" "$out"
}
pre_commit "a formatted file staged" 0 "" 'printf "%s" "$good" >a.cpp' 'git add a.cpp'
pre_commit "an unformatted file staged" 1 "pre-commit: a.cpp differs" 'printf "%s" "$bad" >a.cpp' 'git add a.cpp'
pre_commit "an unformatted header in a folder" 1 "pre-commit: shell/b.h differs" \
  'mkdir shell && printf "%s" "$bad" >shell/b.h' 'git add shell/b.h'
pre_commit "a name with a space" 1 "pre-commit: a b.cpp differs" 'printf "%s" "$bad" >"a b.cpp"' 'git add "a b.cpp"'
pre_commit "staged formatted, working file not" 0 "" 'printf "%s" "$good" >a.cpp' 'git add a.cpp' \
  'printf "%s" "$bad" >a.cpp'
pre_commit "staged unformatted, working file fixed but not added" 1 "pre-commit: a.cpp differs" \
  'printf "%s" "$bad" >a.cpp' 'git add a.cpp' 'printf "%s" "$good" >a.cpp'
pre_commit "a generated picture is left alone" 0 "" 'mkdir -p ui/pictures && printf "%s" "$bad" >ui/pictures/p.xpm.h' \
  'git add ui/pictures/p.xpm.h'
pre_commit "an unformatted file that is not staged" 0 "" 'printf "%s" "$bad" >a.cpp'
pre_commit "an unformatted file being deleted" 0 "" 'printf "%s" "$bad" >a.cpp' 'git add a.cpp' \
  'git -c user.name=t -c user.email=t@t commit -q --no-verify -m a' 'git rm -q a.cpp'

[ "$failures" -eq 0 ] || { echo "$failures case(s) failed"; exit 1; }
