#include "seeding.h"

#include <QRegularExpression>

#include <algorithm>
#include <stdexcept>

namespace validation::seeding {

QStringList codigos(const char *lista)
{
    static const QRegularExpression separador(QStringLiteral("[,\\s]+"));
    return QString::fromUtf8(lista).split(separador, Qt::SkipEmptyParts);
}

namespace {

QString descricao(const QString &codigo, const Descricoes &descricoes, const Descricoes &proprias)
{
    if (const auto propria = proprias.constFind(codigo); propria != proprias.cend())
        return *propria;
    if (const auto comum = descricoes.constFind(codigo); comum != descricoes.cend())
        return *comum;
    throw std::logic_error("fund-source list without a description for " + codigo.toStdString());
}

} // namespace

Lista pares(const char *lista, const Descricoes &descricoes, const Descricoes &proprias,
    const QHash<QString, QStringList> &sequencias)
{
    Lista linhas;
    QHash<QString, int> chamadas;
    for (const QString &codigo : codigos(lista)) {
        if (const auto sequencia = sequencias.constFind(codigo); sequencia != sequencias.cend())
            linhas.push_back({ codigo, sequencia->at(chamadas[codigo]++) });
        else
            linhas.push_back({ codigo, descricao(codigo, descricoes, proprias) });
    }
    return linhas;
}

Lista origens(const char *lista, const Descricoes &grupos, const Descricoes &proprias)
{
    Lista linhas;
    for (const QString &codigo : codigos(lista)) {
        if (const auto propria = proprias.constFind(codigo); propria != proprias.cend()) {
            linhas.push_back({ codigo, *propria });
            continue;
        }
        QString texto = descricao(codigo.mid(1, 3), grupos, {});
        const QString detalhe = codigo.mid(4);
        if (detalhe.count(u'0') != detalhe.size())
            texto += QStringLiteral(" - ") + detalhe;
        linhas.push_back({ codigo, texto });
    }
    return linhas;
}

Lista gemeos(const Lista &atuais, const QString &sufixo)
{
    Lista linhas;
    for (const Linha &linha : atuais)
        linhas.push_back({ u'2' + linha.a.mid(1), linha.b + sufixo });
    return linhas;
}

Lista operator+(Lista primeira, const Lista &segunda)
{
    primeira.insert(primeira.end(), segunda.begin(), segunda.end());
    return primeira;
}

Descricoes completa(const char *lista, const Descricoes &conhecidas, const QString &rotulo)
{
    Descricoes todas = conhecidas;
    for (const QString &codigo : codigos(lista)) {
        if (!todas.contains(codigo))
            todas.insert(codigo, rotulo + QLatin1Char(' ') + codigo);
    }
    return todas;
}

Lista grupos(const char *lista, const Descricoes &descricoes, const Descricoes &proprias)
{
    Lista linhas;
    for (const QString &codigo : codigos(lista))
        linhas.push_back({ codigo, QString(), descricao(codigo, descricoes, proprias) });
    return linhas;
}

Lista codigosFonte(const char *lista, const QString &tipo, const QString &vinculado, const Descricoes &descricoes,
    const Descricoes &proprias)
{
    Lista linhas;
    for (const QString &codigo : codigos(lista))
        linhas.push_back({ codigo, tipo, descricao(codigo, descricoes, proprias), vinculado });
    return linhas;
}

Lista vinculos(const char *lista, const Descricoes &descricoes, const Descricoes &proprias)
{
    return pares(lista, descricoes, proprias);
}

Lista aPartirDe(Lista linhas, int exercicio, const char *lista)
{
    const QStringList marcados = codigos(lista);
    for (Linha &linha : linhas) {
        if (marcados.contains(linha.a))
            linha.desde = exercicio;
    }
    return linhas;
}

QString semUso(const QString &tabela, bool nova, const QString &onde)
{
    const QString sql = nova
        ? QStringLiteral(" DELETE FROM %1 %2  %1 NOT IN (SELECT %1 FROM PPA_ACOES)  AND %1 NOT IN (SELECT %1 FROM "
                         "DESCON)  AND %1 NOT IN (SELECT %1 FROM DESCON_DETALHE)  AND %1 NOT IN (SELECT %1 FROM "
                         "CADCONV_DETALHE)  AND %1 NOT IN (SELECT %1 FROM DESDIS)  AND %1 NOT IN (SELECT %1 FROM "
                         "DESORC)  AND %1 NOT IN (SELECT %1 FROM EXTRA)  AND %1 NOT IN (SELECT %1 FROM RECDIS)  AND "
                         "%1 NOT IN (SELECT %1 FROM RECORC) ")
        : QStringLiteral("DELETE FROM %1 %2 %1 NOT IN (SELECT %1 FROM PPA_ACOES)            AND %1 NOT IN (SELECT "
                         "%1 FROM DESCON) AND %1 NOT IN (SELECT %1 FROM DESCON_DETALHE)            AND %1 NOT IN "
                         "(SELECT %1 FROM DESDIS) AND %1 NOT IN (SELECT %1 FROM DESORC)            AND %1 NOT IN "
                         "(SELECT %1 FROM EXTRA) AND %1 NOT IN (SELECT %1 FROM RECDIS)            AND %1 NOT IN "
                         "(SELECT %1 FROM RECORC)");
    return sql.arg(tabela, onde);
}

Lista escolhe(const Lista &tabela, const char *lista)
{
    Lista linhas;
    for (const QString &codigo : codigos(lista)) {
        const auto linha
            = std::find_if(tabela.begin(), tabela.end(), [&](const Linha &candidata) { return candidata.a == codigo; });
        if (linha == tabela.end())
            throw std::logic_error("fund-source list without a row for " + codigo.toStdString());
        linhas.push_back(*linha);
    }
    return linhas;
}

} // namespace validation::seeding
