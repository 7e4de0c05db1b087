// The court code tables and the account resolution of the 2019 files.
#include "udmgeral2019.h"

#include "core/config/configuracao.h"
#include "core/data/basedados.h"
#include "core/helpers/general.h"
#include "platform/data/clientdataset.h"
#include "platform/os/errormessage.h"
#include "platform/os/pathlookup.h"

#include <QFileInfo>

namespace sigfis::txt2019 {

namespace {

// Joins two codes into one map key. The control character between them keeps pairs apart that
// would otherwise read the same, such as "12" with "3" and "1" with "23".
QString chave(const QString &a, const QString &b)
{
    return a + u'\x1f' + b;
}

} // namespace

// Loads the table and keeps its rows of the exercise in look-up maps (the first row of a code counts, as a search
// from the top of the table finds it). A table that is missing or cannot be read becomes an error entry of the
// file; the file is written all the same, its codes then not found.
void TdmGeral_2019::CarregaTabelaXML(const QString &Tabela)
{
    // Cleared before anything can fail, so a table that does not load never leaves the codes of
    // the previous one behind. The maps hold one table at a time; the look-ups below answer for
    // whichever was loaded last.
    m_tabela.clear();
    m_seqPorFonte.clear();
    QString arquivo;
    bool somenteAnaliticas = false;
    if (Tabela == u"ESPDES") {
        arquivo = m_dm.ArqEspDesXML;
    } else if (Tabela == u"ESPREC") {
        arquivo = m_dm.ArqEspRecXML;
    } else if (Tabela == u"FONTREC") {
        arquivo = m_dm.ArqFontRecXML;
    } else if (Tabela == u"PLANO") {
        arquivo = m_dm.ArqPlanoXML;
        // For the chart, rows whose TIPO is not "1" are skipped, and they are therefore not found
        // by the look-ups either.
        somenteAnaliticas = true;
    } else {
        // An unknown table name leaves the maps empty and records no error.
        return;
    }

    const QString caminho = platform::os::resolveExistingPath(core::RetornaCaminho(QStringLiteral("TD")) + arquivo);
    const QString solucao = QStringLiteral("Faça uma Atualização do Módulo \"Arquivos Auxiliares - Tabdef\".");
    if (!QFileInfo::exists(caminho)) {
        AdicionaErro(0, arquivo, QStringLiteral("Tabela do SIGFIS não encontrada: ") + arquivo, solucao);
        STATUS_TXT = QStringLiteral("2");
        return;
    }
    platform::data::ClientDataSet tabela(QStringLiteral("CdsXML"));
    try {
        tabela.loadFromFile(caminho);
    } catch (const std::exception &erro) {
        AdicionaErro(0, arquivo,
            QStringLiteral("Tabela do SIGFIS ilegível: ") + arquivo + QStringLiteral(" (")
                + platform::os::errorMessage(erro) + u')',
            solucao);
        STATUS_TXT = QStringLiteral("2");
        return;
    }
    // FONCODIGO2, SEQ and TIPO are optional: their pointers are tested before use, and a missing
    // SEQ or TIPO counts as empty text. ANO and CODIGO are needed to select and key the rows.
    platform::data::Field *fonte = tabela.findField(QStringLiteral("FONCODIGO2"));
    platform::data::Field *seq = tabela.findField(QStringLiteral("SEQ"));
    platform::data::Field *tipo = tabela.findField(QStringLiteral("TIPO"));
    platform::data::Field &ano = tabela.fieldByName(QStringLiteral("ANO"));
    platform::data::Field &codigo = tabela.fieldByName(QStringLiteral("CODIGO"));
    for (tabela.first(); !tabela.eof(); tabela.next()) {
        const QString tipoLinha = tipo ? tipo->asString() : QString();
        if (somenteAnaliticas && tipoLinha != u"1")
            continue;
        if (ano.asString() != DMExercicio)
            continue;
        const QString codigoLinha = codigo.asString();
        const QString seqLinha = seq ? seq->asString() : QString();
        if (!m_tabela.contains(codigoLinha))
            m_tabela.insert(codigoLinha, { tipoLinha, seqLinha });
        // One code may have a row per source, each with its own sequence. With sequence 7 for
        // source 100 and then 9 for source 200, m_tabela keeps 7 for the code alone, while this
        // map can answer 7 or 9 by source.
        if (fonte) {
            const QString porFonte = chave(codigoLinha, fonte->asString());
            if (!m_seqPorFonte.contains(porFonte))
                m_seqPorFonte.insert(porFonte, seqLinha);
        }
    }
}

// Returns a code of the loaded table, or the cleaned digits (ten at most) when nothing suitable is
// found; the caller is not told which of the two it got.
QString TdmGeral_2019::LocalizaCodigoTabela(const QString &Codigo) const
{
    QString c = core::ExtraiDigitos(Codigo).left(10);
    if (c == u"99999900")
        c = QStringLiteral("99999999");
    if (m_tabela.contains(c))
        return c;
    // Zero the digits from the last one towards the left, one more each step, down to the third.
    QString zerado = c;
    // With "33903015" missing, the loop tries "33903010" and then "33903000". The first hit ends
    // the search: if its type is "0" the original digits are returned, and shorter parents are not
    // tried. Codes of one or two digits skip the loop.
    for (qsizetype posicao = zerado.size() - 1; posicao >= 2; --posicao) {
        zerado[posicao] = u'0';
        const auto linha = m_tabela.constFind(zerado);
        if (linha != m_tabela.constEnd())
            return linha->tipo != u"0" ? zerado : c;
    }
    return c;
}

// Leaves its result in members, not in a return value, and needs the chart loaded by
// CarregaTabelaXML beforehand. All five are cleared first, so an early return cannot leave values
// of the previous account.
void TdmGeral_2019::BuscaContaSequencia(const QString &ContaContabil, const QString &CodigoPlano,
    const QString &FonCodigo, const QString &ContaCorrente, const QString &DescrCorrente)
{
    VarContaContabil.clear();
    SequenciaKAVO.clear();
    SequencialKAVO.clear();
    CCorrenteKAVO.clear();
    DescrCorrenteKAVO.clear();

    if (core::ExtraiDigitos(CodigoPlano).isEmpty()) {
        AdicionaErro(3, QStringLiteral("VAZIO"), QStringLiteral("Código do Plano não foi Parametrizado, Verifique! "),
            QStringLiteral("Menu Relacionamento > Plano de Contas"));
        STATUS_TXT = QStringLiteral("2");
        return;
    }
    VarContaContabil = core::ExtraiDigitos(ContaContabil);

    QString sequencia;
    if (core::EstaEmBranco(FonCodigo)) {
        const auto linha = m_tabela.constFind(CodigoPlano);
        // Without a source, an unknown chart code stops here: VarContaContabil is already set, but
        // the sequence and the current account stay empty.
        if (linha == m_tabela.constEnd()) {
            return;
        }
        sequencia = linha->seq;
    } else {
        // With a source, the sequence registered for the source wins, then the row for code and
        // source, then the code's first row. If none exists the sequence stays empty and the
        // current account is still filled in.
        const QString daFonte = m_sequenciaFonte.value(FonCodigo);
        if (!core::EstaEmBranco(daFonte)) {
            sequencia = daFonte;
        } else if (const auto porFonte = m_seqPorFonte.constFind(chave(CodigoPlano, FonCodigo));
                   porFonte != m_seqPorFonte.constEnd()) {
            sequencia = *porFonte;
        } else if (const auto linha = m_tabela.constFind(CodigoPlano); linha != m_tabela.constEnd()) {
            sequencia = linha->seq;
        }
        // A non-blank entry for this account and source overrides whatever was found above. The
        // key uses ContaContabil as received, not the digits kept in VarContaContabil.
        const QString doCache = m_cacheBalcoFonte.value(chave(ContaContabil, FonCodigo));
        if (!core::EstaEmBranco(doCache))
            sequencia = doCache;
    }
    SequenciaKAVO = sequencia;
    SequencialKAVO = sequencia;
    CCorrenteKAVO = ContaCorrente;
    DescrCorrenteKAVO = DescrCorrente;
}

} // namespace sigfis::txt2019
