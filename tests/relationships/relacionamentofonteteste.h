#pragma once

#include "relacionamentoteste.h"

#include "core/helpers/general.h"
#include "relationships/relacionamentofonte.h"
#include "relationships/relacionamentosequencia.h"
#include "relationships/tabelaskavo.h"

#include <QDir>
#include <QFile>

using platform::data::Value;
using relationships::FundRelationship;
using relationships::FundSequenceRelationship;
namespace tabelaskavo = relationships::tabelaskavo;

class FonteTest : public RelacionamentoTeste
{
protected:
    void SetUp() override
    {
        // Database 1's fund code comes first, with a court code that would be listed and written otherwise.
        inicia(QStringLiteral(
            "INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO, FONCODIGODESC, TIPO, FONCODIGOKAVO) VALUES"
            " (1, 1, '1500', 'OUTRA BASE', '1', '999');\n"
            "INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO, FONCODIGODESC, TIPO) VALUES"
            " (2, 2, '1500', 'RECURSOS LIVRES', '1');\n"
            "INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO, FONCODIGODESC, TIPO, FONCODIGOKAVO) VALUES"
            " (3, 2, '1501', 'EDUCACAO', '1', '15.01');\n"
            "INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO, FONCODIGODESC, TIPO, FONCODIGOKAVO) VALUES"
            " (4, 2, '1600', 'SAUDE', '1', '777');\n"));
        platform::data::ClientDataSet fontes;
        tabelaskavo::cria(fontes, tabelaskavo::camposFonteRecurso());
        // The 2025 row would make 777 known if the year filter were missing.
        for (const auto &[ano, codigo] : { std::pair { "2025", "777" }, { "2026", "1500" }, { "2026", "1501" } })
            fontes.appendRecord({ Value(QString::fromLatin1(ano)), Value(QString::fromLatin1(codigo)),
                Value(QStringLiteral("FONTE ") + QString::fromLatin1(codigo)) });
        QDir().mkpath(installation.tabdefFolder());
        tabelaskavo::grava(fontes, core::dm()->ArqFontRecXML);
    }

    QStringList gravados() const
    {
        return valores(QStringLiteral("SELECT DB || ':' || FONCODIGO || ':' || COALESCE(FONCODIGOKAVO, '') || ':' ||"
                                      " COALESCE(SEQUENCIAKAVO, '') FROM FONCODIGO ORDER BY PK_FONCODIGO"));
    }
};

class SequenciaTest : public RelacionamentoTeste
{
protected:
    void SetUp() override
    {
        // Database 1's pair comes first, and its fund description, account titles and bank account of the same
        // codes (the detail of account 56 has its account only there); a closed bank-account detail is not listed;
        // the open detail repeats the revenue item's pair.
        inicia(QStringLiteral(
            "INSERT INTO RECDIS (PK_RECDIS, DB, BALCO_KAVO, FONCODIGO) VALUES (1, 1, '999', '1500');\n"
            "INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO, FONCODIGODESC) VALUES (1, 1, '1500', 'OUTRA BASE');\n"
            "INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, TITCO, TIPO) VALUES (2, 1, '111', 'OUTRA BASE', "
            "'A');\n"
            "INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, TITCO, TIPO) VALUES (3, 1, '222', 'OUTRA BASE', "
            "'A');\n"
            "INSERT INTO DESCON (PK_DESCON, DB, CONTA) VALUES (2, 1, '56');\n"
            "INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, BALCO_KAVO, FONCODIGO) VALUES"
            " (3, 2, '56', '444', '1500');\n"
            "INSERT INTO RECDIS (PK_RECDIS, DB, BALCO_KAVO, FONCODIGO) VALUES (2, 2, '111', '1500');\n"
            "INSERT INTO DESDIS (PK_DESDIS, DB, BALCO_KAVO, FONCODIGO) VALUES (2, 2, '222', '1500');\n"
            "INSERT INTO DESCON (PK_DESCON, DB, CONTA) VALUES (1, 2, '55');\n"
            "INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, BALCO_KAVO, FONCODIGO) VALUES"
            " (1, 2, '55', '111', '1500');\n"
            "INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, BALCO_KAVO, FONCODIGO, DATA_ENCERRA) VALUES"
            " (2, 2, '55', '333', '1600', '2025-12-31');\n"
            "INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, TITCO, TIPO) VALUES (1, 2, '111', 'RECEITA', 'A');\n"
            "INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO, FONCODIGODESC) VALUES (2, 2, '1500', 'LIVRES');\n"));
    }

    static QStringList lista(FundSequenceRelationship &modulo)
    {
        QStringList linhas;
        platform::data::Dataset &cache = modulo.cdsXMLCache;
        for (cache.first(); !cache.eof(); cache.next())
            linhas << QStringList { cache.fieldByName(QStringLiteral("BALCO")).asString(),
                cache.fieldByName(QStringLiteral("FONCODIGO")).asString(),
                cache.fieldByName(QStringLiteral("TITCO")).asString(),
                cache.fieldByName(QStringLiteral("FONCODIGODESC")).asString(),
                cache.fieldByName(QStringLiteral("CODIGO_KAVO")).asString() }
                          .join(u'|');
        return linhas;
    }
};
