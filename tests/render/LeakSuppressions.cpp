// fontconfig (reached through librsvg and pango for SVG text) keeps process-wide caches
// that it never frees; they are not leaks of ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libpango\nleak:libharfbuzz\n";
}
