# What the browser tests need: emscripten for the pages, node and chromium to
# drive them. Outside CI a missing one skips the test (77); in CI it fails.
web_require() {
    local missing=() tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "not found: ${missing[*]}" >&2
    [ "${CI:-}" = true ] && exit 1
    exit 77
}
