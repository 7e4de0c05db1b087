#pragma once

#include "relacionamentoteste.h"

#include "core/config/configuracao.h"
#include "core/helpers/general.h"
#include "relationships/listacontaskavo.h"
#include "relationships/relacionamentoplano.h"
#include "relationships/tabelaskavo.h"

#include <QDir>
#include <QPointer>

using platform::data::Value;
using relationships::AccountRelationship;
using relationships::correlacionaConta;
using relationships::FormataContaNiveis;
namespace tabelaskavo = relationships::tabelaskavo;

class PlanoContasTest : public RelacionamentoTeste
{
protected:
    void SetUp() override
    {
        // Database 1's accounts come first, with codes that would change the results if they were read or written.
        inicia(QStringLiteral("INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, TITCO, TIPO, CODIGO_KAVO) VALUES"
                              " (1, 1, '11111010100', 'OUTRA BASE', 'A', '1.1.1.1.1.01.02');\n"
                              "INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, TITCO, TIPO, CODIGO_KAVO) VALUES"
                              " (2, 1, '99999', 'SO NA OUTRA', 'A', NULL);\n"
                              "INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, TITCO, TIPO, CODIGO_KAVO) VALUES"
                              " (10, 2, '11111010100', 'CAIXA', 'A', NULL);\n"
                              "INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, TITCO, TIPO, CODIGO_KAVO) VALUES"
                              " (11, 2, '11111010200', 'BANCOS', 'A', '1.1.1.1.1.03.00');\n"
                              "INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, TITCO, TIPO, CODIGO_KAVO) VALUES"
                              " (12, 2, '11111020000', 'APLICACOES', 'S', NULL);\n"
                              "INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, TITCO, TIPO, CODIGO_KAVO) VALUES"
                              " (13, 2, '22222', 'OBRIGACOES', 'A', '8.8.8');\n"
                              "INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, TITCO, TIPO, CODIGO_KAVO) VALUES"
                              " (14, 2, '79500000000', 'CONTROLE', 'A', NULL);\n"));
        platform::data::ClientDataSet plano;
        tabelaskavo::cria(plano, tabelaskavo::camposPlanoContas());
        const auto linha = [&](const char *ano, const char *codigo, const char *tipo) {
            plano.appendRecord({ Value(QString::fromLatin1(ano)), Value(QString::fromLatin1(codigo)),
                Value(QStringLiteral("CONTA ") + QString::fromLatin1(codigo)), Value(1), Value(0), Value(), Value(),
                Value(), Value(QString::fromLatin1(tipo)), Value(false) });
        };
        // The 2025 row of 2.2.2 would make that code valid if the year filter were missing.
        linha("2025", "2.2.2", "1");
        linha("2026", "1.1.1.1.1.01.01", "1");
        linha("2026", "1.1.1.1.1.01.02", "1");
        linha("2026", "1.1.1.1.1.02.00", "1");
        linha("2026", "1.1.1.1.1.02.00", "1");
        linha("2026", "1.1.1.1.1.03.00", "0");
        QDir().mkpath(installation.tabdefFolder());
        tabelaskavo::grava(plano, core::dm()->ArqPlanoXML);
    }

    QStringList cache(AccountRelationship &modulo)
    {
        QStringList linhas;
        platform::data::Dataset &lista = modulo.cdsXMLCache;
        for (lista.first(); !lista.eof(); lista.next())
            linhas << lista.fieldByName(QStringLiteral("BALCO")).asString() + u'|'
                    + lista.fieldByName(QStringLiteral("CODIGO_KAVO")).asString() + u'|'
                    + lista.fieldByName(QStringLiteral("TIPO")).asString() + u'|'
                    + (lista.fieldByName(QStringLiteral("ERRO")).asBoolean() ? u'E' : u'-');
        return linhas;
    }

    QStringList gravados() const
    {
        return valores(QStringLiteral("SELECT DB || ':' || BALCO || ':' || COALESCE(CODIGO_KAVO, '') FROM CONPLA_KAVO"
                                      " ORDER BY PK_CONPLA_KAVO"));
    }

    void relaciona(AccountRelationship &modulo, const QString &balco, const QString &codigo)
    {
        ASSERT_TRUE(modulo.cdsXMLCache.locate(QStringLiteral("BALCO"), { Value(balco) }));
        modulo.cdsXMLCache.edit();
        modulo.cdsXMLCache.fieldByName(QStringLiteral("CODIGO_KAVO")).setAsString(codigo);
        modulo.cdsXMLCache.post();
    }
};
