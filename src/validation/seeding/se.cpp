// Sergipe: the full eight-digit resource-origin codes from 2020: a use digit followed by a source group and its
// detail, described by the use digit's label and the ending's text.
#include "seeding.h"

using namespace Qt::StringLiterals;

namespace validation::seeding {

namespace {

const char *const terminacoesDesde2023
    = "5000000, 5001001, 5001002, 5010000, 5400000, 5401070, 5410000, 5411070, 5420000, 5421070, 5430000, 5440000, "
      "5500000, 5510000, 5520000, 5530000, 5690000, 5700000, 5710000, 5720000, 5730000, 5740000, 5750000, 5760000, "
      "5990000, 5993110, 5993120, 5993210, 5993220, 6000000, 6010000, 6020000, 6030000, 6040000, 6210000, 6220000, "
      "6310000, 6320000, 6330000, 6340000, 6350000, 6360000, 6590000, 6593110, 6593120, 6593210, 6593220, 6600000, "
      "6610000, 6620000, 6650000, 6690000, 6693110, 6693120, 6693210, 6693220, 7000000, 7010000, 7020000, 7030000, "
      "7040000, 7050000, 7063110, 7077071, 7077072, 7080000, 7090000, 7100000, 7120000, 7130000, 7140000, 7490000, "
      "7500000, 7510000, 7520000, 7530000, 7540000, 7550000, 7560000, 7570000, 7580000, 7590000, 7600000, 7610000, "
      "7990000, 8000000, 8001111, 8001121, 8001122, 8001124, 8001131, 8001132, 8001141, 8001151, 8010000, 8012111, "
      "8012121, 8012122, 8012124, 8012131, 8012132, 8012141, 8012151, 8020000, 8030000, 8600000, 8610000, 8620000, "
      "8690000, 8800000, 8981401";
const char *const ausentesEm2022 = "5993210, 5993220, 6040000, 6593210, 6593220, 6620000, 6693210, 6693220, 7120000, "
                                   "7130000, 7140000, 8981401";
const char *const terminacoesAte2021
    = "0010000, 0015173, 0019919, 1110000, 1120000, 1130000, 1140000, 1150000, 1200000, 1210000, 1220000, 1230000, "
      "1240000, 1250000, 1300000, 1400000, 1500000, 1510000, 1520000, 1900000, 1903110, 1903120, 2110000, 2120000, "
      "2130000, 2139919, 2140000, 2149919, 2150000, 2159919, 2200000, 2209919, 2300000, 2400000, 2500000, 2900000, "
      "2903110, 2903120, 2905173, 2909719, 2909819, 2909919, 3110000, 3119919, 3120000, 3900000, 3903110, 3905173, "
      "3909819, 3909919, 3903120, 4100000, 4101111, 4101121, 4101122, 4101123, 4101124, 4101125, 4101131, 4101132, "
      "4101141, 4101151, 4200000, 4202111, 4202121, 4202122, 4202123, 4202124, 4202125, 4202131, 4202132, 4202141, "
      "4202151, 4300000, 5100000, 5200000, 5300000, 5400000, 5503110, 6100000, 6200000, 6300000, 9100000, 9200000, "
      "9300000, 9400000, 9401401, 9500000, 9610000, 9620000, 9710000, 9720000, 9790000, 9800000, 9900000, 9903110, "
      "9903120";

// The texts of the details that SE's endings carry, where the detail names what the ending identifies.
Descricoes detalhes()
{
    Descricoes textos = detalhesDesde2022();
    textos.insert(u"1401"_s, u"Transferências da União para ações emergenciais destinadas ao setor cultural"_s);
    textos.insert(u"3110"_s, u"Transferências da União decorrentes de emendas parlamentares individuais"_s);
    textos.insert(u"3120"_s, u"Transferências da União decorrentes de emendas parlamentares de bancada"_s);
    textos.insert(u"3210"_s, u"Transferências dos Estados decorrentes de emendas parlamentares individuais"_s);
    textos.insert(u"3220"_s, u"Transferências dos Estados decorrentes de emendas parlamentares de bancada"_s);
    textos.insert(u"5173"_s, u"Auxílio Financeiro LC 173/2020"_s);
    textos.insert(u"7071"_s, u"Identificação das despesas com remuneração dos profissionais da educação - 7071"_s);
    textos.insert(u"7072"_s, u"Identificação das despesas com remuneração dos profissionais da educação - 7072"_s);
    textos.insert(u"9719"_s, u"Recursos destinados ao enfrentamento da COVID-19 - 9719"_s);
    textos.insert(u"9819"_s, u"Recursos destinados ao enfrentamento da COVID-19 - 9819"_s);
    textos.insert(u"9919"_s, u"Auxílio Financeiro MP 938/2020"_s);
    return textos;
}

// An ending's text: its group's when the detail is 0000, else its detail's.
QString texto(const QString &terminacao, const Descricoes &grupos, const Descricoes &proprias)
{
    if (const auto propria = proprias.constFind(terminacao); propria != proprias.cend())
        return *propria;
    static const Descricoes textosDetalhe = detalhes();
    const QString detalhe = terminacao.mid(3);
    return detalhe == u"0000"_s ? grupos.value(terminacao.left(3)) : textosDetalhe.value(detalhe);
}

} // namespace

Lista origensPorUso(const QStringList &terminacoes, const QString &usos, const Descricoes &grupos,
    const Descricoes &proprias, const QString &semRotulo)
{
    static const Descricoes rotulos { { u"1"_s, u"Exercício Corrente"_s }, { u"2"_s, u"Exercícios Anteriores"_s },
        { u"9"_s, u"Recursos Condicionados"_s } };
    Lista linhas;
    for (const QChar uso : usos) {
        for (const QString &terminacao : terminacoes) {
            const QString descricao = texto(terminacao, grupos, proprias);
            linhas.push_back({ uso + terminacao,
                terminacao == semRotulo ? descricao : rotulos.value(QString(uso)) + u" - "_s + descricao });
        }
    }
    return linhas;
}

void secaoSE(SeedingRun &run)
{
    const Descricoes proprias { { u"6650000"_s,
                                    u"Transferências de Convênios e Instrumentos Congêneres vinculados à Assistência "
                                    "Social"_s },
        { u"7063110"_s, u"Transferência Especial da União"_s } };
    if (run.exercicio() >= 2023) {
        if (run.abre(u"select first 1 fonro from fonro where fonro = '16593220' "_s)) {
            run.carrega(u"select * from fonro "_s);
            run.escreve(Tabela::Fonro,
                origensPorUso(codigos(terminacoesDesde2023), u"129"_s, gruposDesde2022(), proprias, u"5500000"_s));
        }
    } else if (run.exercicio() == 2022) {
        QStringList terminacoes = codigos(terminacoesDesde2023);
        for (const QString &ausente : codigos(ausentesEm2022))
            terminacoes.removeOne(ausente);
        Descricoes de2022 = proprias;
        de2022.insert(u"7040000"_s, u"Transferência da União Referente a Royalties do Petróleo e Gás Natural"_s);
        de2022.insert(u"7600000"_s, u"Recursos de Emolumentos e Taxas Judiciais"_s);
        run.bloco({ Tabela::Fonro, Guarda::Nenhuma, u"select * from fonro"_s,
            origensPorUso(terminacoes, u"129"_s, gruposDesde2022(), de2022) });
    } else if (run.exercicio() > 2019) {
        run.bloco({ Tabela::Fonro, Guarda::Nenhuma, u"select * from fonro"_s,
            origensPorUso(codigos(terminacoesAte2021), u"12"_s, gruposAte2021(),
                { { u"0019919"_s, u"Auxílio Financeiro MP 938/2020"_s },
                    { u"5503110"_s,
                        u"Transferência Especial da União decorrente de emendas parlamentares individuais"_s } }) });
    }
}

} // namespace validation::seeding
