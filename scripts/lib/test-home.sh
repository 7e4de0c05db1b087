# The tests' own home, shared by scripts/test and scripts/sweep-db. Source it; it defines functions only.

# test_home BUILD: gives the tests that run from here on a home and XDG folders of their own under the build folder
# BUILD (an absolute path), made afresh: none of them can read or write the home folder of whoever runs them, nor
# see what an earlier run left. The caches (fonts) go to a folder of the build folder that the runs share. The
# embedded engines keep their locks in a folder of the run's own as well: a test program killed while its engine held
# a lock of the shared folder would otherwise stall every later engine of the account, in this run and any other.
test_home() {
    local build=$1
    local home="$build/test-home"
    rm -rf "$home"
    mkdir -p "$home/.config" "$home/.local/share" "$home/.local/state" "$build/test-cache"
    install -d -m 0700 "$home/runtime" "$home/firebird-lock"
    export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
        XDG_STATE_HOME="$home/.local/state" XDG_CACHE_HOME="$build/test-cache" XDG_RUNTIME_DIR="$home/runtime" \
        FIREBIRD_LOCK="$home/firebird-lock"
    unset XDG_CONFIG_DIRS XDG_DATA_DIRS
}
