/*
 * Turns changes to database records into the lines of an audit log text. MontaLinhasLogDB
 * describes one record and MontaLinhasLogFD a list of rows; both write the key line first, then
 * the unique key, the banner and the fields. The two paths detect a change differently: doDelta
 * sets novoDefinido only on inserted or changed fields and the first path tests that flag, while
 * daLinha sets it on every field and the second path compares formatted texts. Helpers append to
 * the list they are given and keep nothing between calls, so the order of the calls is the order
 * of the text.
 */
#include "textolog.h"

#include "core/text/akcriptografa.h"

#include <utility>

namespace core {

using platform::data::FieldType;
using platform::data::UpdateKind;
using platform::data::UpdateStatus;
using platform::data::Value;

namespace {

// Judged by the text form, so a value that is not null still counts as blank when its toString
// gives nothing. FormataValorLog and the field lines share this test, so they agree on what is
// empty.
bool vazioComoTexto(const Value &valor)
{
    return valor.isNull() || valor.toString().isEmpty();
}

// Looks at what the value holds, not at the declared type of the field: a Blob field that carries
// text is still logged.
bool ehBytes(const Value &valor)
{
    return valor.kind() == Value::Kind::Bytes;
}

// Stands in for a key column the record does not have, so the key text keeps one entry per column,
// for example " COD=-1". The leading blank separates it from the prefix or the entry before.
QString semChave(const QString &campo)
{
    return u' ' + campo + QStringLiteral("=-1");
}

// " K=value" for each key column, from the record's old or new values.
QString valoresChave(const RegistroLog &registro, const QStringList &camposChave, bool novos)
{
    QString texto;
    for (const QString &nome : camposChave) {
        const CampoLog *campo = registro.campo(nome);
        if (!campo) {
            texto += semChave(nome);
            continue;
        }
        // A key column without a new value is passed on as null and not replaced by its old value.
        // With key A, B and only A changed from 1 to 2, the new part reads " A=2 B=Em branco".
        const Value &valor = novos ? (campo->novoDefinido ? campo->novo : Value()) : campo->antigo;
        texto += u' ' + nome + u'=' + FormataValorLog(campo->tipo, valor);
    }
    return texto;
}

// Chooses the parts by state. For key COD a deleted record gives "Old PK: COD=1", an inserted one
// " -> New PK: COD=2" with its leading blank, and a modified one both parts, or the old part alone
// when the key kept its value. An unmodified record gives an empty line.
QString linhaChave(
    const RegistroLog &registro, const QStringList &camposChave, const QString &antiga, const QString &nova)
{
    QString linha;
    if (registro.estado == UpdateStatus::Modified || registro.estado == UpdateStatus::Deleted)
        linha = antiga + valoresChave(registro, camposChave, false);
    if ((registro.estado == UpdateStatus::Modified || registro.estado == UpdateStatus::Inserted)
        && !camposChave.isEmpty()) {
        // The first key column decides for the whole key whether a new part is written.
        const CampoLog *primeiro = registro.campo(camposChave.first());
        // Without the first column in the record, the new part consists of placeholders for all
        // key columns, including those the record does have.
        if (!primeiro) {
            linha += nova;
            for (const QString &nome : camposChave)
                linha += semChave(nome);
        } else if (primeiro->novoDefinido && !primeiro->novo.isNull()) {
            // A modified record whose key did not change has no new key.
            linha += nova + valoresChave(registro, camposChave, true);
        }
    }
    return linha;
}

// One line of the permissions block. posicao counts from 1 in the deciphered text, and rotulo
// already ends in " = ", so the permission character follows it directly. The order of the table
// is the order of the lines in the log.
struct PosicaoPermissao
{
    int posicao;
    const char16_t *rotulo;
};

// Position 25 is not written, and 29 comes before 28.
constexpr PosicaoPermissao posicoesPermissao[] = {
    { 1, u"Contas = " },
    { 2, u"Daridor = " },
    { 3, u"Patrimônio = " },
    { 4, u"Diário/Razão (MIRU) = " },
    { 5, u"Balanço = " },
    { 6, u"Ensino = " },
    { 7, u"LC 101 = " },
    { 8, u"Home Page = " },
    { 9, u"Orçamento = " },
    { 10, u"Cadastro de Usuários = " },
    { 11, u"Backup / Restore = " },
    { 12, u"Abrir Novo Exercício = " },
    { 13, u"Gerenciar Gerador de Relatórios = " },
    { 14, u"Desbloquear Trava de Segurança (Diário Razão) = " },
    { 15, u"PPA = " },
    { 16, u"Mudar de Exercício com o Sistema em Execução = " },
    { 17, u"Diário/Razão (KAVO) = " },
    { 18, u"Incorporação = " },
    { 19, u"Tribunal de Contas = " },
    { 20, u"Manutenção dos Relatórios do Portal da Transparência (WEB) = " },
    { 21, u"Portal da Transparência Admin = " },
    { 22, u"Assinar Documento Digitalmente = " },
    { 23, u"Monitor de Usuários Conectados = " },
    { 24, u"Terceiro Setor = " },
    { 26, u"Sefaz - DFe = " },
    { 27, u"Manifestar Documentos Fiscais Eletrônicos = " },
    { 29, u"Bloquear Movimentação do Decreto Já Publicado = " },
    { 28, u"Publicar Relatório no Controle Interno = " },
};

} // namespace

// The first match wins if a name occurs twice. The pointer leads into campos, so it is valid only
// while the record lives and its list is not changed.
const CampoLog *RegistroLog::campo(const QString &nome) const
{
    for (const CampoLog &campo : campos) {
        if (campo.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return &campo;
    }
    return nullptr;
}

// Takes the state from the kind of update: whatever is neither Insert nor Delete counts as
// Modified. The state then decides which of the old and new values each field receives.
RegistroLog RegistroLog::doDelta(
    const platform::data::FieldDefs &campos, const platform::data::Record &registro, UpdateKind tipo)
{
    RegistroLog resultado;
    resultado.estado = tipo == UpdateKind::Insert ? UpdateStatus::Inserted
        : tipo == UpdateKind::Delete              ? UpdateStatus::Deleted
                                                  : UpdateStatus::Modified;
    const std::vector<Value> &originais = platform::data::originalValues(registro);
    // Definitions and values are paired by index, up to the end of the shorter list. A field
    // without a value is left out, and campo() then returns nullptr for it.
    for (qsizetype i = 0; i < campos.size() && std::size_t(i) < registro.values.size(); ++i) {
        CampoLog campo { campos.at(i).name, campos.at(i).type };
        const Value &atual = registro.values.at(std::size_t(i));
        // When there are fewer original values than fields, the current value serves as the old
        // one. With 5 values and 3 originals in a modified record, the last two fields compare
        // equal and count as unchanged.
        const Value &original = std::size_t(i) < originais.size() ? originais.at(std::size_t(i)) : atual;
        switch (resultado.estado) {
        case UpdateStatus::Inserted:
            campo.novo = atual;
            campo.novoDefinido = true;
            break;
        case UpdateStatus::Modified:
            campo.antigo = original;
            campo.novo = atual;
            // novo is filled in either case; only this flag tells a changed field from an
            // unchanged one, and linhaChave and MontaTextoCampos rely on it.
            campo.novoDefinido = !(atual == original);
            break;
        // A deleted record keeps novo null and novoDefinido false, so a reader that wants a value
        // has to take antigo.
        default:
            campo.antigo = original;
            break;
        }
        resultado.campos.append(std::move(campo));
    }
    return resultado;
}

// Sets novoDefinido on every field, changed or not. The result therefore suits
// MontaTextoCamposLinhas, which compares the texts itself; MontaTextoCampos would write a line for
// each field of a modified row that does not hold bytes.
RegistroLog RegistroLog::daLinha(const platform::data::FieldDefs &campos, const platform::data::Record &registro)
{
    RegistroLog resultado;
    resultado.estado = registro.status;
    const std::vector<Value> &originais = platform::data::originalValues(registro);
    for (qsizetype i = 0; i < campos.size() && std::size_t(i) < registro.values.size(); ++i) {
        CampoLog campo { campos.at(i).name, campos.at(i).type };
        campo.novo = registro.values.at(std::size_t(i));
        // A missing original falls back to the current value, so the field shows no difference.
        campo.antigo = std::size_t(i) < originais.size() ? originais.at(std::size_t(i)) : campo.novo;
        campo.novoDefinido = true;
        resultado.campos.append(std::move(campo));
    }
    return resultado;
}

// The declared type of the field chooses the format, not the kind of the value; only the decimal
// types look at the kind as well.
QString FormataValorLog(FieldType Tipo_Campo, const Value &Valor)
{
    // Tested before the type, so the conversions below never receive a null or a value without
    // text.
    if (vazioComoTexto(Valor))
        return QStringLiteral("Em branco");
    switch (Tipo_Campo) {
    case FieldType::String:
    case FieldType::FixedChar:
    case FieldType::Memo:
    case FieldType::Blob:
        return Valor.toString();
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::Bcd:
        // A floating value is written straight from the double; other kinds go through a decimal
        // with two places. QString::number ignores the locale, so 1234.5 gives "1234.50" with a
        // point on every machine.
        if (Valor.kind() == Value::Kind::Float)
            return QString::number(Valor.toDouble(), 'f', 2);
        return Valor.toDecimal(2).toString();
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt:
        return QString::number(Valor.toInt64());
    case FieldType::Date:
        return Valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case FieldType::Time:
        return Valor.toTime().toString(QStringLiteral("HH:mm:ss"));
    case FieldType::DateTime:
        return Valor.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    case FieldType::Boolean:
        return Valor.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    // A value of unknown type gives an empty text, which differs from the "Em branco" of a missing
    // value.
    case FieldType::Unknown:
        break;
    }
    return QString();
}

// The last line gets its line break too: the lines "A" and "" give "A", CR LF, CR LF. An empty
// list gives an empty text.
QString TextoLinhasLog(const QStringList &Linhas)
{
    QString texto;
    for (const QString &linha : Linhas)
        texto += linha + QStringLiteral("\r\n");
    return texto;
}

QString AcaoLog(UpdateStatus Estado)
{
    switch (Estado) {
    case UpdateStatus::Inserted:
        return QStringLiteral("INCLUIU");
    case UpdateStatus::Modified:
        return QStringLiteral("ALTEROU");
    case UpdateStatus::Deleted:
        return QStringLiteral("EXCLUIU");
    case UpdateStatus::Unmodified:
        // Unmodified leaves the switch and shares the closing return with any value outside the
        // listed states.
        break;
    }
    return QStringLiteral("EXECUTOU");
}

void AdicionaBannerLog(QStringList &Linhas, UpdateStatus Estado)
{
    QString banner;
    switch (Estado) {
    case UpdateStatus::Inserted:
        banner = QStringLiteral("---[ Registro Incluído ]---");
        break;
    case UpdateStatus::Modified:
        banner = QStringLiteral("---[ Campo(s) Alterado(s) ]---");
        break;
    case UpdateStatus::Deleted:
        banner = QStringLiteral("---[ Registro Excluído ]---");
        break;
    case UpdateStatus::Unmodified:
        // Leaves before the append, so an unmodified state does not add stray empty lines either.
        return;
    }
    Linhas << QString() << banner << QString();
}

// Adds exactly one line in every case, so the key or the fixed message is the first thing in the
// text when this is called first, as MontaLinhasLogDB does.
void MontaTextoChavePrimaria(QStringList &Linhas, const RegistroLog &Registro, const QStringList &CamposChave)
{
    if (CamposChave.isEmpty()) {
        Linhas << QStringLiteral("Tabela não existe... Erro no processo de LOG");
        return;
    }
    Linhas << linhaChave(Registro, CamposChave, QStringLiteral("Old PK:"), QStringLiteral(" -> New PK:"));
}

// Without unique-key columns nothing is added. With them a line is added even if it is empty, as
// for an inserted record whose first unique column is null.
void MontaTextoChaveUnica(QStringList &Linhas, const RegistroLog &Registro, const QStringList &CamposChave)
{
    if (!CamposChave.isEmpty())
        Linhas << linhaChave(Registro, CamposChave, QStringLiteral("Old UNQ_IXU:"), QStringLiteral(" -> New UNQ_IXU:"));
}

// Inserted and deleted records list only fields that have content. A modified record lists the
// fields marked novoDefinido, including cleared ones, because losing a value is a change. Fields
// whose tested value holds bytes are skipped.
void MontaTextoCampos(QStringList &Linhas, const RegistroLog &Registro)
{
    for (const CampoLog &campo : Registro.campos) {
        switch (Registro.estado) {
        case UpdateStatus::Inserted:
            if (campo.novoDefinido && !ehBytes(campo.novo) && !vazioComoTexto(campo.novo))
                Linhas << campo.nome + u'=' + FormataValorLog(campo.tipo, campo.novo);
            break;
        case UpdateStatus::Modified:
            if (campo.novoDefinido && !ehBytes(campo.novo)) {
                // A changed field reads "NOME -> Old=ANA -> New=BIA". An empty old value appears
                // as "Em branco", while a cleared new value appears as "Apagou".
                const QString antigo
                    = campo.nome + QStringLiteral(" -> Old=") + FormataValorLog(campo.tipo, campo.antigo);
                Linhas << (vazioComoTexto(campo.novo)
                        ? antigo + QStringLiteral(" -> New=Apagou")
                        : antigo + QStringLiteral(" -> New=") + FormataValorLog(campo.tipo, campo.novo));
            }
            break;
        case UpdateStatus::Deleted:
            if (!ehBytes(campo.antigo) && !vazioComoTexto(campo.antigo))
                Linhas << campo.nome + u'=' + FormataValorLog(campo.tipo, campo.antigo);
            break;
        case UpdateStatus::Unmodified:
            break;
        }
    }
}

// Deciphers the text once and writes a line for every table entry, however short the text is, so
// Old and New blocks have the same number of lines and can be compared line by line.
void DescrevePermissoesModulos(
    QStringList &Linhas, const QString &PermissaoCifrada, const QString &Titulo, const TAkCriptografa &Crip)
{
    const QString permissoes = Crip.CriptoBinToText(PermissaoCifrada);
    Linhas << QString();
    Linhas << QStringLiteral("----- Permissões de Módulos -> Início ") + Titulo
            + QStringLiteral(" -----------------------");
    for (const PosicaoPermissao &posicao : posicoesPermissao) {
        // Positions count from 1 and the text from 0. With 10 characters, position 10 reads index
        // 9, and position 11 leaves its label without a value.
        const QString valor
            = posicao.posicao <= permissoes.size() ? QString(permissoes.at(posicao.posicao - 1)) : QString();
        Linhas << QString::fromUtf16(posicao.rotulo) + valor;
    }
    Linhas << QStringLiteral("----- Permissões de Módulos -> Fim ") + Titulo + QStringLiteral(" -------------------");
    Linhas << QString();
}

// The order of the calls fixes the layout of the text. The additions for PERMISSAO and SENHA come
// after the ordinary field lines and do not replace them.
QStringList MontaLinhasLogDB(const QString &Tabela, const RegistroLog &Registro, const QStringList &CamposChave,
    const QStringList &CamposChaveUnica, const std::function<QString(const QString &)> &LoginDoCodigo,
    const TAkCriptografa &Crip)
{
    // Must come first: MontaTextoChavePrimaria adds a line even for an unmodified record.
    if (Registro.estado == UpdateStatus::Unmodified)
        return {};
    QStringList linhas;
    MontaTextoChavePrimaria(linhas, Registro, CamposChave);
    MontaTextoChaveUnica(linhas, Registro, CamposChaveUnica);
    AdicionaBannerLog(linhas, Registro.estado);
    MontaTextoCampos(linhas, Registro);

    // Falls back to the old value, since a modified record from doDelta marks no new value for a
    // field that did not change.
    const auto atual = [&](const QString &nome) -> Value {
        const CampoLog *campo = Registro.campo(nome);
        if (!campo)
            return Value();
        return campo->novoDefinido ? campo->novo : campo->antigo;
    };
    // Has no such fallback: an unchanged or absent field gives an empty text.
    const auto novo = [&](const QString &nome) -> QString {
        const CampoLog *campo = Registro.campo(nome);
        return campo && campo->novoDefinido ? campo->novo.toString() : QString();
    };
    const QString tabela = Tabela.toUpper();
    const bool incluiOuAltera = Registro.estado == UpdateStatus::Inserted || Registro.estado == UpdateStatus::Modified;
    // LoginDoCodigo may be unset. It is tested here because calling an empty std::function throws.
    if (tabela == u"PERMISSAO" && incluiOuAltera && LoginDoCodigo) {
        const QString login = LoginDoCodigo(atual(QStringLiteral("Codigo")).toString());
        if (!login.isEmpty())
            linhas << QStringLiteral("Login = ") + login;
    }
    // A deleted SENHA record gets no permissions block, only its key, banner and field lines.
    if (tabela == u"SENHA") {
        if (Registro.estado == UpdateStatus::Inserted) {
            DescrevePermissoesModulos(linhas, novo(QStringLiteral("Permissao")), QStringLiteral("New"), Crip);
        } else if (Registro.estado == UpdateStatus::Modified) {
            const CampoLog *login = Registro.campo(QStringLiteral("LOGIN"));
            const CampoLog *permissao = Registro.campo(QStringLiteral("Permissao"));
            // A line is added in both cases, empty when there is no old login, so the lines after
            // it keep their place. If LOGIN did not change, the old login is shown and "Login ->
            // New = " stays without a value.
            linhas << (!login || login->antigo.isNull() ? QString()
                                                        : QStringLiteral("Login -> Old = ") + login->antigo.toString());
            linhas << QStringLiteral("Login -> New = ") + novo(QStringLiteral("LOGIN"));
            DescrevePermissoesModulos(
                linhas, permissao ? permissao->antigo.toString() : QString(), QStringLiteral("Old"), Crip);
            DescrevePermissoesModulos(linhas, novo(QStringLiteral("Permissao")), QStringLiteral("New"), Crip);
        }
    }
    return linhas;
}

// Reads novo without testing novoDefinido, which fits rows from daLinha.
QString MontaLinhaChaveLinhas(const QString &Prefixo, const QList<RegistroLog> &Linhas, const QStringList &CamposChave)
{
    QString linha;
    for (const RegistroLog &registro : Linhas) {
        if (registro.estado != UpdateStatus::Modified && registro.estado != UpdateStatus::Inserted)
            continue;
        // Assigns and does not append, so each matching row discards the one before. Rows inserted
        // with COD 1, modified with COD 2 and deleted with COD 3 give "PK: COD=2".
        linha = Prefixo;
        for (const QString &nome : CamposChave) {
            const CampoLog *campo = registro.campo(nome);
            linha += campo ? u' ' + nome + u'=' + FormataValorLog(campo->tipo, campo->novo) : semChave(nome);
        }
    }
    return linha;
}

// Each row follows its own state, so one list may mix inserted, modified and deleted rows. Unlike
// MontaTextoCampos, it does not skip values that hold bytes.
void MontaTextoCamposLinhas(QStringList &Linhas, const QList<RegistroLog> &Registros)
{
    for (const RegistroLog &registro : Registros) {
        for (const CampoLog &campo : registro.campos) {
            switch (registro.estado) {
            case UpdateStatus::Inserted:
                if (!vazioComoTexto(campo.novo))
                    Linhas << campo.nome + u'=' + FormataValorLog(campo.tipo, campo.novo);
                break;
            case UpdateStatus::Modified: {
                const QString antigo = FormataValorLog(campo.tipo, campo.antigo);
                const QString atual = FormataValorLog(campo.tipo, campo.novo);
                // Compares what the log would show, not the raw values: 1.001 and 1.004 both read
                // "1.00" and give no line, nor does a null that became an empty text. The break
                // leaves only the switch; the next field follows.
                if (antigo == atual)
                    break;
                Linhas << campo.nome + QStringLiteral(" -> Old=") + antigo
                        + (vazioComoTexto(campo.novo) ? QStringLiteral(" -> New=Apagou")
                                                      : QStringLiteral(" -> New=") + atual);
                break;
            }
            case UpdateStatus::Deleted:
                if (!vazioComoTexto(campo.antigo))
                    Linhas << campo.nome + u'=' + FormataValorLog(campo.tipo, campo.antigo);
                break;
            case UpdateStatus::Unmodified:
                break;
            }
        }
    }
}

// Estado chooses the banner and whether there is any text at all; it does not filter the rows,
// whose field lines depend on their own states.
QStringList MontaLinhasLogFD(UpdateStatus Estado, const QList<RegistroLog> &Registros, const QStringList &CamposChave,
    const QStringList &CamposChaveUnica)
{
    if (Estado == UpdateStatus::Unmodified)
        return {};
    QStringList linhas;
    if (CamposChave.isEmpty())
        linhas << QStringLiteral("Tabela não existe... Erro no processo de LOG");
    else
        linhas << MontaLinhaChaveLinhas(QStringLiteral("PK:"), Registros, CamposChave);
    if (!CamposChaveUnica.isEmpty())
        linhas << MontaLinhaChaveLinhas(QStringLiteral("UNQ_IXU:"), Registros, CamposChaveUnica);
    AdicionaBannerLog(linhas, Estado);
    MontaTextoCamposLinhas(linhas, Registros);
    return linhas;
}

} // namespace core
