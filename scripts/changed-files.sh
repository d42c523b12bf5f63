# Sourced by scripts/format and scripts/lint.

# The commit changes are counted from: where this branch left main, or the
# last commit when there is no main branch (KEYSTREL_BASE names another).
Change_Base() {
  if git rev-parse --verify -q "${KEYSTREL_BASE:-main}" >/dev/null; then
    git merge-base HEAD "${KEYSTREL_BASE:-main}"
  else
    git rev-parse -q --verify HEAD~1 || git rev-parse HEAD
  fi
}

# The C++ files of src/, tests/ and bench/ changed since Change_Base,
# uncommitted ones and new ones included, deleted ones left out.
Changed_Cpp_Files() {
  local base
  base="$(Change_Base)"
  { git diff --name-only --diff-filter=d "$base" -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h'
    git ls-files --others --exclude-standard -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h'
  } | sort -u
}
