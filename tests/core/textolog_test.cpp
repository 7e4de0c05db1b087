/*
 * Checks the audit log text written for database changes, from the formatting of one value up to
 * the full list of lines for a record. The tests build records by hand, turn them into RegistroLog
 * objects with doDelta or daLinha, and pass these to MontaLinhasLogDB or MontaLinhasLogFD. The two
 * routes word their key lines differently and treat unchanged columns differently, so they have
 * separate tables of cases. Records hold their values by position, so the order of the field
 * definitions decides which column a value belongs to.
 */
#include "core/log/textolog.h"
#include "core/text/akcriptografa.h"

#include <gtest/gtest.h>

#include "qtprinters.h"

namespace {

using platform::data::Decimal;
using platform::data::FieldDef;
using platform::data::FieldDefs;
using platform::data::FieldType;
using platform::data::Record;
using platform::data::UpdateKind;
using platform::data::UpdateStatus;
using platform::data::Value;

using Values = std::vector<Value>;

// Keeps the order of the list, which has to match the order of the values in the records. Names
// are read as Latin-1, so plain ASCII is expected.
FieldDefs campos(std::initializer_list<std::pair<const char *, FieldType>> lista)
{
    FieldDefs resultado;
    for (const auto &[nome, tipo] : lista)
        resultado.append(FieldDef { QString::fromLatin1(nome), tipo });
    return resultado;
}

// Positions used below: 0 PK_CONTA, 1 CODIGO, 2 NOME, 3 VALOR, 4 SALDO, 5 DATA, 10 OBS. FOTO is
// there to show that a blob gets no line in the text even when it holds bytes.
const FieldDefs contas = campos({ { "PK_CONTA", FieldType::LargeInt }, { "CODIGO", FieldType::String },
    { "NOME", FieldType::String }, { "VALOR", FieldType::Float }, { "SALDO", FieldType::Bcd },
    { "DATA", FieldType::Date }, { "ATIVO", FieldType::Boolean }, { "FOTO", FieldType::Blob },
    { "HORA", FieldType::Time }, { "MOMENTO", FieldType::DateTime }, { "OBS", FieldType::Memo } });

// Day and month differ, so a swapped order would show: the log has to say 01/03/2026.
const QDate marco(2026, 3, 1);

// Fixes the columns that do not vary: CODIGO is 101, ATIVO is false, FOTO holds two bytes, and
// HORA and MOMENTO are null. This is why the expected texts contain ATIVO=False but no line for
// the two times.
Values conta(qint64 chave, const QString &nome, Value valor, Value saldo, Value data, Value obs)
{
    return { chave, u"101"_qs, nome, valor, saldo, data, false, QByteArray("\x01\x02"), Value(), Value(), obs };
}

// The original values matter for a modified record, where old and new are compared. Inserted and
// deleted records leave them empty, and a deleted one carries its data in the current values.
Record registro(UpdateStatus estado, Values valores, Values originais = {})
{
    Record resultado;
    resultado.status = estado;
    resultado.values = std::move(valores);
    resultado.original = std::move(originais);
    return resultado;
}

// For expected lines with accented letters, which are decoded from the UTF-8 bytes of the literal.
QString banner(const char *texto)
{
    return QString::fromUtf8(texto);
}

// A null value and an empty text both read "Em branco", but a text of blanks is kept as it is.
// Numbers with a fraction get two decimals after a point and no thousands separator.
TEST(TextoLogTest, FormataValorLogByFieldType)
{
    struct Caso
    {
        FieldType tipo;
        Value valor;
        QString esperado;
    };
    // Decimal { 12345, 3 } is 12.345 and rounds up to 12.35, and Decimal { 15000, 4 } is 1.5 and
    // gets a second decimal. The 300 milliseconds of the time are dropped. An unknown field type
    // gives an empty text even though a value is present.
    const Caso casos[] = {
        { FieldType::String, Value(), u"Em branco"_qs },
        { FieldType::String, u""_qs, u"Em branco"_qs },
        { FieldType::Integer, Value(), u"Em branco"_qs },
        { FieldType::String, u"  "_qs, u"  "_qs },
        { FieldType::FixedChar, u"AB "_qs, u"AB "_qs },
        { FieldType::Memo, u"linha 1\r\nlinha 2"_qs, u"linha 1\r\nlinha 2"_qs },
        { FieldType::Float, 1234.5, u"1234.50"_qs },
        { FieldType::Float, 1000000.0, u"1000000.00"_qs },
        { FieldType::Float, -0.5, u"-0.50"_qs },
        { FieldType::Float, 10.0, u"10.00"_qs },
        { FieldType::Bcd, Decimal { 12345, 3 }, u"12.35"_qs },
        { FieldType::Bcd, Decimal { -1234567, 2 }, u"-12345.67"_qs },
        { FieldType::Currency, Decimal { 15000, 4 }, u"1.50"_qs },
        { FieldType::SmallInt, 7, u"7"_qs },
        { FieldType::LargeInt, qint64(9000000000), u"9000000000"_qs },
        { FieldType::Date, marco, u"01/03/2026"_qs },
        { FieldType::Time, QTime(8, 5, 9, 300), u"08:05:09"_qs },
        { FieldType::DateTime, QDateTime(marco, QTime(14, 30)), u"01/03/2026 14:30:00"_qs },
        { FieldType::Boolean, true, u"True"_qs },
        { FieldType::Boolean, false, u"False"_qs },
        { FieldType::Unknown, u"x"_qs, QString() },
    };
    for (const Caso &caso : casos)
        EXPECT_EQ(core::FormataValorLog(caso.tipo, caso.valor), caso.esperado) << caso.esperado.toStdString();
}

TEST(TextoLogTest, LinesEndWithCrLf)
{
    // The last line gets its line end too, and an empty line remains as a bare CR LF.
    EXPECT_EQ(core::TextoLinhasLog({ u"a"_qs, QString(), u"b"_qs }), u"a\r\n\r\nb\r\n"_qs);
    // With no lines there is no line end either.
    EXPECT_EQ(core::TextoLinhasLog({}), QString());
}

// The application audit log's text of one provider record.
TEST(TextoLogTest, ProviderRecordTexts)
{
    struct Caso
    {
        const char *nome;
        // Given apart from the status inside the record; both have to describe the same change.
        UpdateKind tipo;
        Record registro;
        // Names of the primary key columns in the order they appear on the key line. An empty list
        // stands for a table without a key.
        QStringList chave;
        // Columns of the unique index; when the list is empty, the text has no UNQ_IXU line.
        QStringList chaveUnica;
        QStringList esperado;
    };
    // DATA starts as null, so that a later change shows a field being filled for the first time.
    const Values original = conta(7, u"Caixa"_qs, 10.0, Decimal { 100, 2 }, Value(), u"x"_qs);
    Values alterado = original;
    alterado[2] = u"Caixa Geral"_qs;
    alterado[3] = 12.5;
    // A balance set to null is logged as "Apagou", as is the text emptied at position 10.
    alterado[4] = Value();
    // The old value was null, so the log shows "Em branco" on the old side.
    alterado[5] = QDate(2026, 3, 2);
    alterado[10] = u""_qs;
    // Differs from the original in the first key column alone.
    Values chaveAlterada = original;
    chaveAlterada[0] = qint64(8);
    // Differs in CODIGO alone, which serves as second key column, as unique key or as ordinary
    // field, depending on the case.
    Values codigoAlterado = original;
    codigoAlterado[1] = u"102"_qs;

    // Inserted and deleted records list the fields that have a value; null and empty ones are left
    // out. For a changed key, the first key column decides: 7 to 8 adds the new key, where the
    // unchanged CODIGO reads "Em branco" because the delta holds no new value for it. If CODIGO
    // alone changes, the key line shows the old key only. A key column the record lacks reads -1
    // on both sides.
    const Caso casos[] = {
        { "insert", UpdateKind::Insert,
            registro(UpdateStatus::Inserted,
                { qint64(-1), u"101"_qs, u"Caixa"_qs, 1234.5, Decimal { 1234567, 2 }, marco, true, QByteArray("\x01"),
                    QTime(8, 5, 9), QDateTime(marco, QTime(14, 30)), u""_qs }),
            { u"PK_CONTA"_qs }, {},
            { u" -> New PK: PK_CONTA=-1"_qs, QString(), banner("---[ Registro Incluído ]---"), QString(),
                u"PK_CONTA=-1"_qs, u"CODIGO=101"_qs, u"NOME=Caixa"_qs, u"VALOR=1234.50"_qs, u"SALDO=12345.67"_qs,
                u"DATA=01/03/2026"_qs, u"ATIVO=True"_qs, u"HORA=08:05:09"_qs, u"MOMENTO=01/03/2026 14:30:00"_qs } },
        { "modify, blank and null values", UpdateKind::Modify, registro(UpdateStatus::Modified, alterado, original),
            { u"PK_CONTA"_qs }, {},
            { u"Old PK: PK_CONTA=7"_qs, QString(), u"---[ Campo(s) Alterado(s) ]---"_qs, QString(),
                u"NOME -> Old=Caixa -> New=Caixa Geral"_qs, u"VALOR -> Old=10.00 -> New=12.50"_qs,
                u"SALDO -> Old=1.00 -> New=Apagou"_qs, u"DATA -> Old=Em branco -> New=02/03/2026"_qs,
                u"OBS -> Old=x -> New=Apagou"_qs } },
        { "key changed: unchanged key columns have no new value", UpdateKind::Modify,
            registro(UpdateStatus::Modified, chaveAlterada, original), { u"PK_CONTA"_qs, u"CODIGO"_qs }, {},
            { u"Old PK: PK_CONTA=7 CODIGO=101 -> New PK: PK_CONTA=8 CODIGO=Em branco"_qs, QString(),
                u"---[ Campo(s) Alterado(s) ]---"_qs, QString(), u"PK_CONTA -> Old=7 -> New=8"_qs } },
        { "second key column changed: no new key", UpdateKind::Modify,
            registro(UpdateStatus::Modified, codigoAlterado, original), { u"PK_CONTA"_qs, u"CODIGO"_qs },
            { u"CODIGO"_qs },
            { u"Old PK: PK_CONTA=7 CODIGO=101"_qs, u"Old UNQ_IXU: CODIGO=101 -> New UNQ_IXU: CODIGO=102"_qs, QString(),
                u"---[ Campo(s) Alterado(s) ]---"_qs, QString(), u"CODIGO -> Old=101 -> New=102"_qs } },
        { "delete", UpdateKind::Delete, registro(UpdateStatus::Deleted, original), { u"PK_CONTA"_qs }, { u"CODIGO"_qs },
            { u"Old PK: PK_CONTA=7"_qs, u"Old UNQ_IXU: CODIGO=101"_qs, QString(), banner("---[ Registro Excluído ]---"),
                QString(), u"PK_CONTA=7"_qs, u"CODIGO=101"_qs, u"NOME=Caixa"_qs, u"VALOR=10.00"_qs, u"SALDO=1.00"_qs,
                u"ATIVO=False"_qs, u"OBS=x"_qs } },
        { "insert with a unique key", UpdateKind::Insert,
            registro(UpdateStatus::Inserted, conta(-1, u"Banco"_qs, Value(), Value(), Value(), Value())),
            { u"PK_CONTA"_qs }, { u"CODIGO"_qs, u"NOME"_qs },
            { u" -> New PK: PK_CONTA=-1"_qs, u" -> New UNQ_IXU: CODIGO=101 NOME=Banco"_qs, QString(),
                banner("---[ Registro Incluído ]---"), QString(), u"PK_CONTA=-1"_qs, u"CODIGO=101"_qs, u"NOME=Banco"_qs,
                u"ATIVO=False"_qs } },
        { "insert without a key value", UpdateKind::Insert,
            registro(UpdateStatus::Inserted, conta(0, u"Banco"_qs, Value(), Value(), Value(), Value())),
            { u"PK_CONTA"_qs }, {},
            { u" -> New PK: PK_CONTA=0"_qs, QString(), banner("---[ Registro Incluído ]---"), QString(),
                u"PK_CONTA=0"_qs, u"CODIGO=101"_qs, u"NOME=Banco"_qs, u"ATIVO=False"_qs } },
        { "key column the record lacks", UpdateKind::Modify, registro(UpdateStatus::Modified, codigoAlterado, original),
            { u"PK_OUTRA"_qs }, {},
            { u"Old PK: PK_OUTRA=-1 -> New PK: PK_OUTRA=-1"_qs, QString(), u"---[ Campo(s) Alterado(s) ]---"_qs,
                QString(), u"CODIGO -> Old=101 -> New=102"_qs } },
        { "table without a primary key", UpdateKind::Delete,
            registro(UpdateStatus::Deleted, conta(3, u"C"_qs, Value(), Value(), Value(), Value())), {}, {},
            { banner("Tabela não existe... Erro no processo de LOG"), QString(), banner("---[ Registro Excluído ]---"),
                QString(), u"PK_CONTA=3"_qs, u"CODIGO=101"_qs, u"NOME=C"_qs, u"ATIVO=False"_qs } },
    };
    // No key is set, since the table in these cases has no encrypted rights to write out.
    TAkCriptografa crip;
    for (const Caso &caso : casos) {
        // The delta keeps new values just for changed fields, as the provider does, and this
        // decides what the key lines can show.
        const core::RegistroLog registroLog = core::RegistroLog::doDelta(contas, caso.registro, caso.tipo);
        // The empty argument stands for the login lookup, which this table does not need.
        EXPECT_EQ(
            core::MontaLinhasLogDB(u"conta"_qs, registroLog, caso.chave, caso.chaveUnica, {}, crip), caso.esperado)
            << caso.nome;
    }
}

// Builds the expected block for one set of rights: an empty line, a heading with Old or New, 28
// labelled rights, a closing line and another empty line.
QStringList blocoPermissoes(const QString &titulo, const QString &direitos)
{
    // Matched to the positions below by index, so an entry added to one array needs its partner in
    // the other, and the loop limit has to grow too.
    const char *rotulos[] = { "Contas = ", "Daridor = ", "Patrimônio = ", "Diário/Razão (MIRU) = ", "Balanço = ",
        "Ensino = ", "LC 101 = ", "Home Page = ", "Orçamento = ", "Cadastro de Usuários = ", "Backup / Restore = ",
        "Abrir Novo Exercício = ", "Gerenciar Gerador de Relatórios = ",
        "Desbloquear Trava de Segurança (Diário Razão) = ", "PPA = ", "Mudar de Exercício com o Sistema em Execução = ",
        "Diário/Razão (KAVO) = ", "Incorporação = ", "Tribunal de Contas = ",
        "Manutenção dos Relatórios do Portal da Transparência (WEB) = ", "Portal da Transparência Admin = ",
        "Assinar Documento Digitalmente = ", "Monitor de Usuários Conectados = ", "Terceiro Setor = ", "Sefaz - DFe = ",
        "Manifestar Documentos Fiscais Eletrônicos = ", "Bloquear Movimentação do Decreto Já Publicado = ",
        "Publicar Relatório no Controle Interno = " };
    // Positions count from 1. Number 25 is left out, and the last two are swapped: "Bloquear
    // Movimentação" reads position 29 and "Publicar Relatório" reads 28.
    const int posicoes[]
        = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 26, 27, 29, 28 };
    QStringList linhas { QString(),
        QString::fromUtf8("----- Permissões de Módulos -> Início ") + titulo + u" -----------------------"_qs };
    // mid() gives an empty text beyond the end, so a short string of rights leaves the remaining
    // labels without a mark instead of failing.
    for (int i = 0; i < 28; ++i)
        linhas << QString::fromUtf8(rotulos[i]) + direitos.mid(posicoes[i] - 1, 1);
    linhas << QString::fromUtf8("----- Permissões de Módulos -> Fim ") + titulo + u" -------------------"_qs
           << QString();
    return linhas;
}

// For the SENHA table the text ends with the login change and the rights in readable form. The
// field lines above them keep the stored, encrypted values.
TEST(TextoLogTest, UserTablesAddLoginAndModulePermissions)
{
    TAkCriptografa crip;
    // Has to come before the first text is encrypted, because the same object later decrypts the
    // rights for the block.
    crip.setKey(u"KAVO"_qs);
    // Every position filled with its own mark, so that the order of the block shows.
    const QString todos = u"SNSNSNSNSNSNSNSNSNSNSNSNXSNAB"_qs;
    // Fills two positions, so Contas reads S, Daridor reads N and the other 26 labels stay empty.
    const QString poucos = u"SN"_qs;
    const FieldDefs senha = campos({ { "PK_SENHA", FieldType::LargeInt }, { "CODIGO", FieldType::String },
        { "LOGIN", FieldType::String }, { "PERMISSAO", FieldType::String } });
    // The user code is stored encrypted, and the log shows it in that form.
    const QString codigo = crip.TextToCriptoBin(u"0001"_qs);

    const Values antes { qint64(5), codigo, u"joao"_qs, crip.TextToCriptoBin(poucos) };
    // The key and the code stay the same, so just LOGIN and PERMISSAO may appear among the changed
    // fields.
    Values depois = antes;
    depois[2] = u"joao.silva"_qs;
    depois[3] = crip.TextToCriptoBin(todos);

    const auto incluido
        = core::RegistroLog::doDelta(senha, registro(UpdateStatus::Inserted, depois), UpdateKind::Insert);
    // An inserted user gets no separate login lines, because LOGIN is already among the fields
    // listed.
    QStringList esperado { u" -> New PK: PK_SENHA=5"_qs, QString(), banner("---[ Registro Incluído ]---"), QString(),
        u"PK_SENHA=5"_qs, u"CODIGO="_qs + codigo, u"LOGIN=joao.silva"_qs, u"PERMISSAO="_qs + depois[3].toString() };
    // There is no old state, so the block for the new rights stands alone.
    esperado << blocoPermissoes(u"New"_qs, todos);
    EXPECT_EQ(core::MontaLinhasLogDB(u"SENHA"_qs, incluido, { u"PK_SENHA"_qs }, {}, {}, crip), esperado);

    const auto alterado
        = core::RegistroLog::doDelta(senha, registro(UpdateStatus::Modified, depois, antes), UpdateKind::Modify);
    // The login appears twice: once as a changed field and once on its own lines after the field
    // list.
    esperado = QStringList { u"Old PK: PK_SENHA=5"_qs, QString(), u"---[ Campo(s) Alterado(s) ]---"_qs, QString(),
        u"LOGIN -> Old=joao -> New=joao.silva"_qs,
        u"PERMISSAO -> Old="_qs + antes[3].toString() + u" -> New="_qs + depois[3].toString(),
        u"Login -> Old = joao"_qs, u"Login -> New = joao.silva"_qs };
    // The old rights come before the new ones. The table name is in lower case this time and must
    // still be recognised.
    esperado << blocoPermissoes(u"Old"_qs, poucos) << blocoPermissoes(u"New"_qs, todos);
    EXPECT_EQ(core::MontaLinhasLogDB(u"senha"_qs, alterado, { u"PK_SENHA"_qs }, {}, {}, crip), esperado);

    // Only the name changed: the new login and the new rights were not given.
    Values semLogin = antes;
    // The old login is null, so the text has an empty line in the place where "Login -> Old" would
    // stand.
    semLogin[2] = Value();
    Values soCodigo = semLogin;
    soCodigo[1] = u"X"_qs;
    // LOGIN and PERMISSAO are equal in both states, so the delta carries no new value for them.
    const auto outro
        = core::RegistroLog::doDelta(senha, registro(UpdateStatus::Modified, soCodigo, semLogin), UpdateKind::Modify);
    esperado = QStringList { u"Old PK: PK_SENHA=5"_qs, QString(), u"---[ Campo(s) Alterado(s) ]---"_qs, QString(),
        u"CODIGO -> Old="_qs + codigo + u" -> New=X"_qs, QString(), u"Login -> New = "_qs };
    // The rights did not change, yet the new block is printed with empty marks, while the old
    // block still shows S and N.
    esperado << blocoPermissoes(u"Old"_qs, poucos) << blocoPermissoes(u"New"_qs, QString());
    EXPECT_EQ(core::MontaLinhasLogDB(u"SENHA"_qs, outro, { u"PK_SENHA"_qs }, {}, {}, crip), esperado);

    // PERMISSAO: the login of the user code, when the user exists.
    const FieldDefs permissao = campos(
        { { "PK_PERMISSAO", FieldType::LargeInt }, { "Codigo", FieldType::String }, { "MODULO", FieldType::String } });
    // Stands in for the lookup in the user table. It receives the code as stored, still encrypted,
    // and returns a null text for an unknown user.
    const auto loginDe = [&](const QString &codigoUsuario) { return codigoUsuario == codigo ? u"joao"_qs : QString(); };
    const auto direito = core::RegistroLog::doDelta(
        permissao, registro(UpdateStatus::Inserted, { qint64(-1), codigo, u"CONTAS_ENT"_qs }), UpdateKind::Insert);
    // The login comes after all field lines, so checking the last line is enough. The column is
    // spelt "Codigo" here and has to be found all the same.
    EXPECT_EQ(core::MontaLinhasLogDB(u"PERMISSAO"_qs, direito, { u"PK_PERMISSAO"_qs }, {}, loginDe, crip).last(),
        u"Login = joao"_qs);
    // No user has the code "?", so no login line is added and the last field stays the last line.
    const auto semUsuario = core::RegistroLog::doDelta(
        permissao, registro(UpdateStatus::Inserted, { qint64(-1), u"?"_qs, u"CONTAS_ENT"_qs }), UpdateKind::Insert);
    EXPECT_EQ(core::MontaLinhasLogDB(u"PERMISSAO"_qs, semUsuario, { u"PK_PERMISSAO"_qs }, {}, loginDe, crip).last(),
        u"MODULO=CONTAS_ENT"_qs);
}

// The FireDAC audit log's text of a query's rows.
TEST(TextoLogTest, QueryRowTexts)
{
    // Three columns are enough, as the cases differ in the state of the rows and not in the field
    // types.
    const FieldDefs itens
        = campos({ { "PK_ITEM", FieldType::Integer }, { "NOME", FieldType::String }, { "VALOR", FieldType::Float } });
    // The rows go through daLinha, which keeps the full row. An unchanged key or unique column can
    // therefore still be shown with its value.
    const auto linha = [&](UpdateStatus estado, Values valores, Values originais = {}) {
        return core::RegistroLog::daLinha(itens, registro(estado, std::move(valores), std::move(originais)));
    };
    struct Caso
    {
        const char *nome;
        // Chooses the heading of the whole text, while the state of each row decides how its own
        // lines look.
        UpdateStatus estado;
        // One text can cover several rows, unlike the provider route with its single record.
        QList<core::RegistroLog> linhas;
        QStringList chave;
        QStringList chaveUnica;
        QStringList esperado;
    };
    // In the case with several rows the key line shows -1 from the inserted row: the unmodified
    // row and the deleted row 9 after it do not count. The unmodified row adds no lines, and the
    // deleted one still lists its fields. A deleted row alone leaves the key line empty. With the
    // status Unmodified the result is an empty list, even though an inserted row is passed.
    const Caso casos[] = {
        { "one inserted row", UpdateStatus::Inserted, { linha(UpdateStatus::Inserted, { -1, u"Lápis"_qs, Value() }) },
            { u"PK_ITEM"_qs }, {},
            { u"PK: PK_ITEM=-1"_qs, QString(), banner("---[ Registro Incluído ]---"), QString(), u"PK_ITEM=-1"_qs,
                banner("NOME=Lápis") } },
        { "modified float, unchanged field", UpdateStatus::Modified,
            { linha(UpdateStatus::Modified, { 4, u"Caneta"_qs, 12.5 }, { 4, u"Caneta"_qs, 10.0 }) }, { u"PK_ITEM"_qs },
            { u"NOME"_qs },
            { u"PK: PK_ITEM=4"_qs, u"UNQ_IXU: NOME=Caneta"_qs, QString(), u"---[ Campo(s) Alterado(s) ]---"_qs,
                QString(), u"VALOR -> Old=10.00 -> New=12.50"_qs } },
        { "cleared value", UpdateStatus::Modified,
            { linha(UpdateStatus::Modified, { 4, u""_qs, 10.0 }, { 4, u"Caneta"_qs, 10.0 }) }, { u"PK_ITEM"_qs }, {},
            { u"PK: PK_ITEM=4"_qs, QString(), u"---[ Campo(s) Alterado(s) ]---"_qs, QString(),
                u"NOME -> Old=Caneta -> New=Apagou"_qs } },
        { "several rows: the key of the last changed one; each row by its state", UpdateStatus::Modified,
            { linha(UpdateStatus::Modified, { 1, u"A"_qs, 1.0 }, { 1, u"a"_qs, 1.0 }),
                linha(UpdateStatus::Inserted, { -1, u"B"_qs, 2.0 }),
                linha(UpdateStatus::Unmodified, { 3, u"C"_qs, 3.0 }),
                linha(UpdateStatus::Deleted, { 9, u"Z"_qs, Value() }) },
            { u"PK_ITEM"_qs }, {},
            { u"PK: PK_ITEM=-1"_qs, QString(), u"---[ Campo(s) Alterado(s) ]---"_qs, QString(),
                u"NOME -> Old=a -> New=A"_qs, u"PK_ITEM=-1"_qs, u"NOME=B"_qs, u"VALOR=2.00"_qs, u"PK_ITEM=9"_qs,
                u"NOME=Z"_qs } },
        { "only a deleted row: empty key line", UpdateStatus::Deleted,
            { linha(UpdateStatus::Deleted, { 9, u"Z"_qs, 0.0 }) }, { u"PK_ITEM"_qs }, {},
            { QString(), QString(), banner("---[ Registro Excluído ]---"), QString(), u"PK_ITEM=9"_qs, u"NOME=Z"_qs,
                u"VALOR=0.00"_qs } },
        { "key column the rows lack", UpdateStatus::Inserted,
            { linha(UpdateStatus::Inserted, { 1, u"A"_qs, Value() }) }, { u"PK_OUTRA"_qs, u"PK_ITEM"_qs }, {},
            { u"PK: PK_OUTRA=-1 PK_ITEM=1"_qs, QString(), banner("---[ Registro Incluído ]---"), QString(),
                u"PK_ITEM=1"_qs, u"NOME=A"_qs } },
        { "table without a key", UpdateStatus::Inserted, { linha(UpdateStatus::Inserted, { 1, u"A"_qs, Value() }) }, {},
            {},
            { banner("Tabela não existe... Erro no processo de LOG"), QString(), banner("---[ Registro Incluído ]---"),
                QString(), u"PK_ITEM=1"_qs, u"NOME=A"_qs } },
        { "unchanged status: empty text", UpdateStatus::Unmodified,
            { linha(UpdateStatus::Inserted, { 1, u"A"_qs, Value() }) }, { u"PK_ITEM"_qs }, {}, {} },
    };
    // This route takes no table name, login lookup or cipher, so its text holds key lines and
    // fields but no login or rights.
    for (const Caso &caso : casos)
        EXPECT_EQ(core::MontaLinhasLogFD(caso.estado, caso.linhas, caso.chave, caso.chaveUnica), caso.esperado)
            << caso.nome;
}

} // namespace
