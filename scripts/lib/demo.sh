# The demo installation, shared by scripts/demo and the test that starts the program as the demo does. Source it;
# it defines functions only.

# demo_prepare DIR BUILD: makes (or brings up to date) the demo installation in DIR from the tools built in BUILD.
# The databases are made again whenever the schema or the demo data changed since they were made.
demo_prepare() {
    local demo_dir=$1 build=$2
    local year reference reference_hash
    year=$(date +%Y)
    demo_databases "$demo_dir" "$build"
    # The court's code tables delivered with the installation (auxiliary-tables folder). The demo's copies list the
    # codes of 2026; the installation takes them as the lists of its two exercises' years.
    mkdir -p "$demo_dir/TABDEF"
    demo_court_tables tests/fixtures/demo/TABDEF "$demo_dir/TABDEF" "$year"
    # Deliberation-248 workbooks to fill, one per inciso (the court distributes its own; these carry the titles
    # only). Made once: the filler writes into them.
    mkdir -p "$demo_dir/DELIB248"
    local cells workbook
    for cells in tests/fixtures/demo/DELIB248/*.cells; do
        workbook="$demo_dir/DELIB248/$(basename "$cells" .cells).xlsx"
        [ -f "$workbook" ] || "$build/tests/support/kavo-make-xlsx" "$workbook" normal < "$cells"
    done
    # The reference database of national and court codes, made again when its schema or rows changed.
    reference="$demo_dir/TABDEF/KAVO_PCASP.FDB"
    reference_hash=$(cat tests/fixtures/reference-schema/*.sql tests/fixtures/demo-reference/*.sql | sha1sum | cut -d' ' -f1)
    if [ ! -f "$reference" ] || [ "$(cat "$demo_dir/.reference" 2>/dev/null)" != "$reference_hash" ]; then
        rm -f "$reference"
        "$build/tools/kavo-mkdb" "$reference" tests/fixtures/reference-schema tests/fixtures/demo-reference
        echo "$reference_hash" > "$demo_dir/.reference"
    fi
    # The configuration is made once; later changes of the user's are kept.
    if [ ! -f "$demo_dir/MIRU.INI" ]; then
        cat > "$demo_dir/MIRU.INI" <<INI
[MIRU]
Ano=$year
Servidor=
Caminho_Base_Dados=$demo_dir/
SO_Servidor=LINUX
INI
    fi
    # The companion programs the main window checks for, at the versions it requires.
    "$build/tools/kavo-mkpe" "$demo_dir/TabelasAuxiliares.exe" 8.0.0.183
    "$build/tools/kavo-mkpe" "$demo_dir/Diario.exe" 8.2.116.445
    demo_engine_root "$demo_dir/.firebird"
    # A program already running from the installation keeps its file: the new one takes the name beside it.
    cp "$build/src/app/kavoqz" "$demo_dir/.kavoqz.new"
    mv -f "$demo_dir/.kavoqz.new" "$demo_dir/kavoqz"
}

# demo_databases DIR BUILD: the exercise's and the previous exercise's databases of the demo installation in DIR
# (ARQ<year>/MIRU<year>.FDB), made with BUILD's tools.
demo_databases() {
    local demo_dir=$1 build=$2
    local year previous database previous_database fixtures_hash
    year=$(date +%Y)
    previous=$((year - 1))
    mkdir -p "$demo_dir/ARQ$year" "$demo_dir/ARQ$previous"
    database="$demo_dir/ARQ$year/MIRU$year.FDB"
    fixtures_hash=$(cat tests/fixtures/schema/*.sql tests/fixtures/demo/*.sql tests/fixtures/demo-previous/*.sql |
        sha1sum | cut -d' ' -f1)
    if [ ! -f "$database" ] || [ "$(cat "$demo_dir/.fixtures" 2>/dev/null)" != "$fixtures_hash" ]; then
        rm -f "$database"
        "$build/tools/kavo-mkdb" "$database" tests/fixtures/schema tests/fixtures/demo
        demo_conciliation "$database" "$year" "$build" || return 1
        echo "$fixtures_hash" > "$demo_dir/.fixtures"
    fi
    # The previous exercise, whose files follow the 2024 layout (set Ano in MIRU.INI to open it): the demo rows with
    # the previous exercise's own (demo-previous: its budget law, its revenue and agreements' transfers, January's
    # commitments and budget decrees, February's purchases, decree and estimate change, March's decree and restos
    # cancellations (none: it carries no restos), general, teachers' and health payrolls, SUS purchases, consortium
    # apportionment, royalty and Cessão Onerosa events and assets' movements, partnership terms with their
    # commitments and payments, its movable assets and stock, January's bank charges and March's transfer between
    # accounts, its works contract and covenant, bid and waiver, the items it opened with, the commitments this year
    # carries as restos, the opening balances that close at this year's), in file-name order, dated a year earlier.
    # A file of demo-previous takes the place of the demo's file of the same name.
    previous_database="$demo_dir/ARQ$previous/MIRU$previous.FDB"
    if [ ! -f "$previous_database" ] || [ "$(cat "$demo_dir/.fixtures-previous" 2>/dev/null)" != "$fixtures_hash" ]; then
        rm -f "$previous_database"
        local previous_rows script
        previous_rows=$(mktemp -d)
        for script in tests/fixtures/demo/*.sql tests/fixtures/demo-previous/*.sql; do
            sed 's/EXTRACT(YEAR FROM CURRENT_DATE)/(EXTRACT(YEAR FROM CURRENT_DATE) - 1)/g' "$script" \
                > "$previous_rows/$(basename "$script")"
        done
        "$build/tools/kavo-mkdb" "$previous_database" tests/fixtures/schema "$previous_rows"
        rm -rf "$previous_rows"
        demo_conciliation "$previous_database" "$previous" "$build" || return 1
        echo "$fixtures_hash" > "$demo_dir/.fixtures-previous"
    fi
}

# demo_conciliation DATABASE YEAR BUILD: the bank conciliation and regularizations of every month of the exercise
# YEAR, generated by the program as the accounting department does on its conciliation screen. A database whose
# generation failed is removed, so that the next run makes it again.
demo_conciliation() {
    local database=$1 year=$2 build=$3
    if ! "$build/tools/kavo-concilia" "$database" "$year" tests/fixtures/demo/TABDEF/PLANO_CONTAS_QZ_2013.XML; then
        rm -f "$database"
        return 1
    fi
}

# demo_court_tables FROM TO YEAR: the court's code lists of FROM, written to TO as the lists of YEAR and of the year
# before it, the installation's previous exercise (each row once for each year). The expense list the expense
# categories screen reads whatever its year (QZ_DESPESA_2024.XML) is written for YEAR alone.
demo_court_tables() {
    local from=$1 to=$2 year=$3 table
    local previous=$((year - 1))
    for table in "$from"/*; do
        if [ "$(basename "$table")" = QZ_DESPESA_2024.XML ]; then
            sed "s/ ANO=\"2026\"/ ANO=\"$year\"/g" "$table" > "$to/.$(basename "$table").new"
        else
            sed "s#<ROW ANO=\"2026\"\([^>]*\)/>#<ROW ANO=\"$year\"\1/><ROW ANO=\"$previous\"\1/>#g" "$table" \
                > "$to/.$(basename "$table").new"
        fi
        mv -f "$to/.$(basename "$table").new" "$to/$(basename "$table")"
    done
}

# demo_engine_root DIR: the embedded engine's configuration root for the demo. The engine shares its databases
# between processes (SuperClassic), so that the program may run twice. The installed engine's files are linked,
# but for its character-set module: the engine loads that one only as a file of its own root, never through a
# link. The module is replaced by rename, so that a running program keeps the copy it mapped.
demo_engine_root() {
    local root=$1 installed entry name
    installed=$(dirname "$(find /usr/lib -path '*/firebird/3.0/plugins/libEngine12.so' -print -quit)")/..
    installed=$(realpath "$installed")
    mkdir -p "$root"
    for entry in "$installed"/*; do
        name=$(basename "$entry")
        case "$name" in
        firebird.conf) ;;
        intl)
            [ -L "$root/intl" ] && rm -f "$root/intl"
            mkdir -p "$root/intl"
            ln -sfn "$(realpath "$entry/fbintl.conf")" "$root/intl/fbintl.conf"
            if ! cmp -s "$entry/libfbintl.so" "$root/intl/libfbintl.so"; then
                cp "$entry/libfbintl.so" "$root/intl/.libfbintl.so.new"
                mv -f "$root/intl/.libfbintl.so.new" "$root/intl/libfbintl.so"
            fi
            ;;
        *) ln -sfn "$(realpath "$entry")" "$root/$name" ;;
        esac
    done
    echo "ServerMode = SuperClassic" > "$root/firebird.conf"
}

# demo_environment DIR: what the launching accounting system hands over (the master user and database number 1;
# set KAVOQZ_USUARIO_LOGIN= and KAVOQZ_USUARIO_CODIGO= beforehand to start as by hand, with no user), and the demo's
# engine root.
demo_environment() {
    local demo_dir=$1
    export KAVOQZ_USUARIO_CODIGO="${KAVOQZ_USUARIO_CODIGO-1}"
    export KAVOQZ_USUARIO_LOGIN="${KAVOQZ_USUARIO_LOGIN-MASTER}"
    export KAVOQZ_USUARIO_NOME="${KAVOQZ_USUARIO_NOME-MASTER}"
    export KAVOQZ_USUARIO_NIVEL="${KAVOQZ_USUARIO_NIVEL-1}"
    export KAVOQZ_DB="${KAVOQZ_DB-1}"
    export FIREBIRD="$demo_dir/.firebird"
}
