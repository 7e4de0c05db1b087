#include "planilhasxls.h"

using platform::sheet::NewWorkbook;
using platform::sheet::WorkbookError;

namespace sigfis::txt2019 {

int RetornaFormatoXLS(const QString &tipo, NewWorkbook &planilha)
{
    if (tipo == u"D")
        return planilha.addFormat(QStringLiteral("dd/mm/yyyy"));
    if (tipo == u"V")
        return planilha.addFormat(QStringLiteral("0.00"));
    if (tipo == u"I")
        return planilha.addFormat(QStringLiteral("0"));
    return planilha.addFormat(QStringLiteral("@"));
}

NewWorkbook planilhaLoteItemXLS(const QList<ItemPlanilhaXLS> &itens, bool *semUnidade)
{
    NewWorkbook planilha;
    const int d = RetornaFormatoXLS(QStringLiteral("D"), planilha);
    const int v = RetornaFormatoXLS(QStringLiteral("V"), planilha);
    const int i = RetornaFormatoXLS(QStringLiteral("I"), planilha);
    const int t = RetornaFormatoXLS(QStringLiteral("T"), planilha);
    const QList<std::pair<QString, int>> cabecalho { { QStringLiteral("Número Item"), i },
        { QStringLiteral("Fonte de Referência"), t }, { QStringLiteral("Código de Referência"), t },
        { QStringLiteral("Data de Referencia"), d }, { QStringLiteral("Descrição"), t },
        { QStringLiteral("Quantidade"), v }, { QStringLiteral("Unidade de Medida"), t },
        { QStringLiteral("Valor Unitário"), v } };
    for (int coluna = 1; coluna <= cabecalho.size(); ++coluna)
        planilha.setText(1, coluna, cabecalho.at(coluna - 1).first, cabecalho.at(coluna - 1).second);
    if (semUnidade)
        *semUnidade = false;
    int linha = 2;
    for (const ItemPlanilhaXLS &item : itens) {
        planilha.setNumber(linha, 1, item.item, i);
        planilha.setText(linha, 2, QString(), t);
        planilha.setText(linha, 3, QString(), t);
        planilha.setDate(linha, 4, item.dataReferencia, d);
        planilha.setText(linha, 5, item.descricao, t);
        planilha.setNumber(linha, 6, item.quantidade, v);
        planilha.setText(linha, 7, item.unidadeKavo, t);
        planilha.setNumber(linha, 8, item.valorUnitario.isEmpty() ? QStringLiteral("0") : item.valorUnitario, v);
        if (semUnidade && item.unidadeKavo.isEmpty())
            *semUnidade = true;
        ++linha;
    }
    return planilha;
}

NewWorkbook planilhaCotacaoXLS(const QList<CotacaoPlanilhaXLS> &linhas)
{
    NewWorkbook planilha;
    const int v = RetornaFormatoXLS(QStringLiteral("V"), planilha);
    const int i = RetornaFormatoXLS(QStringLiteral("I"), planilha);
    const int t = RetornaFormatoXLS(QStringLiteral("T"), planilha);
    planilha.setText(1, 1, QStringLiteral("Participante"), t);
    planilha.setText(1, 2, QStringLiteral("PrecoUnitario"), v);
    planilha.setText(1, 3, QStringLiteral("Situacao"), t);
    if (!linhas.isEmpty() && !linhas.first().lote.isEmpty()) {
        planilha.setText(1, 4, QStringLiteral("Número Lote"), i);
        planilha.setText(1, 5, QStringLiteral("Número Item"), i);
    } else {
        planilha.setText(1, 4, QStringLiteral("Número Item"), i);
    }
    int numero = 2;
    for (const CotacaoPlanilhaXLS &linha : linhas) {
        planilha.setText(numero, 1, linha.cnpj, t);
        planilha.setNumber(numero, 2, linha.valorUnitario.isEmpty() ? QStringLiteral("0") : linha.valorUnitario, v);
        planilha.setText(numero, 3, linha.situacao, t);
        if (linha.lote.isEmpty()) {
            planilha.setNumber(numero, 4, linha.item, i);
        } else {
            bool inteiro = false;
            const int lote = linha.lote.trimmed().toInt(&inteiro);
            if (!inteiro)
                throw WorkbookError(QStringLiteral("Lote \"%1\" não é um número inteiro.").arg(linha.lote));
            planilha.setNumber(numero, 4, lote, i);
            planilha.setNumber(numero, 5, linha.item, i);
        }
        ++numero;
    }
    return planilha;
}

NewWorkbook planilhaParticipantesXLS(const QList<QStringList> &linhas)
{
    NewWorkbook planilha;
    const int t = RetornaFormatoXLS(QStringLiteral("T"), planilha);
    const QStringList cabecalho { QStringLiteral("Estrangeiro"), QStringLiteral("CPF / CNPJ"), QStringLiteral("NIF"),
        QStringLiteral("Nome / Razão Social"), QStringLiteral("Nome Representante Empresa"),
        QStringLiteral("CPF Representante Empresa"), QStringLiteral("Tipo Participante"), QStringLiteral("Habilitado"),
        QStringLiteral("Motivo Inabilitação") };
    for (int coluna = 1; coluna <= cabecalho.size(); ++coluna)
        planilha.setText(1, coluna, cabecalho.at(coluna - 1), t);
    for (int linha = 0; linha < linhas.size(); ++linha)
        for (int coluna = 1; coluna <= cabecalho.size(); ++coluna)
            planilha.setText(linha + 2, coluna, linhas.at(linha).value(coluna - 1), t);
    return planilha;
}

QString processoNoNomeXLS(const QString &proclic)
{
    QString nome = proclic;
    for (QChar &letra : nome)
        if (letra.unicode() < 32 || QStringView(u"/\\:*?\"<>|").contains(letra))
            letra = u'_';
    if (nome.isEmpty() || nome == u"." || nome == u"..")
        throw WorkbookError(QStringLiteral("O número do processo \"%1\" não serve como nome de arquivo.").arg(proclic));
    return nome;
}

} // namespace sigfis::txt2019
