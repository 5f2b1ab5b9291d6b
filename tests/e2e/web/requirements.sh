# What the browser tests need: emscripten for the pages, node and chromium to
# drive them. Outside CI a missing one skips the test (77); in CI it fails.
web_require() {
    local missing=() tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "${CI:-}" = true ]; then
        echo "not found: ${missing[*]}" >&2
        exit 1
    fi
    echo "skipped: ${missing[*]} not found"
    exit 77
}
