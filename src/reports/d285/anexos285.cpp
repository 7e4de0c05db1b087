#include "anexos285.h"

#include "reports/infra/modelo.h"

namespace reports::d285 {

namespace {

const infra::LauncherEntry modelo1 { QStringLiteral("MODELO 1"), QStringLiteral("TFrmModelo09_D285"),
    QStringLiteral("TdmModelo09_D285") };
const infra::LauncherEntry modelo2 { QStringLiteral("MODELO 2"), QStringLiteral("TFrmModeloCancRestos_D285"),
    QStringLiteral("TDmModeloCancRestos_D285") };
const infra::LauncherEntry modelo3 { QStringLiteral("MODELO 3"), QStringLiteral("TFrmModelo10_D285"),
    QStringLiteral("TdmModelo10_D285") };
const infra::LauncherEntry modelo4 { QStringLiteral("MODELO 4"), QStringLiteral("TFrmModelo04_Detalhe_D285_2023"),
    QStringLiteral("TdmModelo04_Detalhe_D285_2023") };
const infra::LauncherEntry modelo4Simplificado { QStringLiteral("MODELO 4"), QStringLiteral("TFrmModelo04_D285_2023"),
    QStringLiteral("TdmModelo04_D285_2023") };
const infra::LauncherEntry modelo5 { QStringLiteral("MODELO 5"), QStringLiteral("TFrmDispFinanceiras_D285_2023"),
    QStringLiteral("TdmModeloDispFinanceiras_D285_2023") };
const infra::LauncherEntry modelo6 { QStringLiteral("MODELO 6"),
    QStringLiteral("TFrmRecursosRoyaltiesPreSal_D285_2023"), QStringLiteral("TdmRecursosRoyaltiesPreSal_D285_2023") };
const infra::LauncherEntry modelo7De2024 { QStringLiteral("MODELO 7"),
    QStringLiteral("TFrmModeloCessaoOnerosa_D285_2024"), QStringLiteral("TdmCessaoOnerosa_D285_2024") };
const infra::LauncherEntry modelo7 { QStringLiteral("MODELO 7"), QStringLiteral("TFrmModeloCessaoOnerosa_D285_2025"),
    QStringLiteral("TdmCessaoOnerosa_D285_2025") };
const infra::LauncherEntry modelo10 { QStringLiteral("MODELO 10"),
    QStringLiteral("TFrmModeloBensPatrimoniaisImoveis_D285_2024"),
    QStringLiteral("TdmModeloBensPatrimoniaisImoveis_D285_2024") };
const infra::LauncherEntry modelo11 { QStringLiteral("MODELO 11"),
    QStringLiteral("TFrmModeloRepassesConsorcios_D285_2025"), QStringLiteral("TdmModeloRepassesConsorcios_D285_2025") };

const QString balancete = QStringLiteral("BALANCETE CONTÁBIL DE VERIFICAÇÃO EM 31/12/");
const QString quadroAuxiliar = QStringLiteral("QUADRO AUXILIAR DAS DISPONIBILIDADES FINANCEIRAS");

constexpr int camposModelos1a3 = RecebeDataRef | RecebeDatas | RecebeDelib;
constexpr int camposModelo4 = RecebeEntidade | RecebeDataRef | RecebeDatas | RecebePontos;
constexpr int camposModelo5 = RecebeEntidade | RecebeDataFim | RecebePontos | RecebeTipoQuadro | RecebeTipo;
constexpr int camposModelo6 = RecebeDataRef | RecebeDatas;
constexpr int camposModelo7 = RecebeEntidade | RecebeDataRef | RecebeDatas | RecebePontos;
constexpr int camposModelos10e11 = RecebeDataRef | RecebeDatas | RecebePontos;

LinhaAnexo285 linha(
    const QString &modelo, const QString &descricao, const QString &tela, const QString &titulo, int campos)
{
    LinhaAnexo285 l;
    l.MODELO = modelo;
    l.DESCRICAO = descricao;
    l.tela = tela;
    l.titulo = titulo;
    l.campos = campos;
    return l;
}

LinhaAnexo285 modelo1a3(const QString &modelo, const QString &descricao, const QString &tela, const QString &titulo)
{
    LinhaAnexo285 l = linha(modelo, descricao, tela, titulo, camposModelos1a3);
    l.Delib = QStringLiteral("285_2022");
    l.modulo = QStringLiteral("CONTAS");
    return l;
}

LinhaAnexo285 balancete4(const QString &modelo, const QString &titulo, int tipo, const QString &descricao)
{
    LinhaAnexo285 l = linha(modelo, descricao, modelo4.form, titulo, camposModelo4 | RecebeTipo);
    l.tipo = tipo;
    return l;
}

LinhaAnexo285 quadro5(const QString &modelo, const QString &descricao, const QString &titulo, const QString &quadro,
    int tipo, bool visivel = false)
{
    LinhaAnexo285 l = linha(modelo, descricao, modelo5.form, titulo, camposModelo5);
    l.TipoQuadro = quadro;
    l.tipo = tipo;
    l.tipoVisivel = visivel;
    return l;
}

} // namespace

const QList<infra::LauncherEntry> &launcherIndex285()
{
    static const QList<infra::LauncherEntry> index { modelo1, modelo2, modelo3, modelo4, modelo4Simplificado, modelo5,
        modelo6, modelo7De2024, modelo7, modelo10, modelo11 };
    return index;
}

QList<LinhaAnexo285> linhasAnexos285(int exercicio, const QString &anoExercicio)
{
    const bool lista2024 = exercicio == 2024;
    const QString descricaoBalancete = balancete + anoExercicio;
    QList<LinhaAnexo285> linhas {
        modelo1a3(modelo1.caption, descricaoBalancete, modelo1.form, QStringLiteral("MODELO 01")),
        modelo1a3(modelo2.caption, QStringLiteral("RELAÇÃO DE CANCELAMENTO DE RESTOS A PAGAR PROCESSADOS"),
            modelo2.form, QString()),
        modelo1a3(modelo3.caption, QStringLiteral("QUADRO EVIDENCIANDO A CONSOLIDAÇÃO DOS DEMONSTRATIVOS CONTÁBEIS"),
            modelo3.form, QStringLiteral("MODELO 03")),
        balancete4(QStringLiteral("MODELO 4 - BALANCETE FMS"), QStringLiteral("MODELO 04 - Balancete Saúde"), 2,
            descricaoBalancete),
        balancete4(QStringLiteral("MODELO 4 - BALANCETE FUNDEB"), QStringLiteral("MODELO 04 - Balancete Fundeb"), 1,
            descricaoBalancete),
        balancete4(QStringLiteral("MODELO 4 - BALANCETE EDUCAÇÃO LEI 12.858/2013"),
            QStringLiteral("MODELO 04 - 12.858/2013 Educação"), 3, descricaoBalancete),
        balancete4(QStringLiteral("MODELO 4 - BALANCETE SAÚDE LEI 12.858/2013"),
            QStringLiteral("MODELO 04 - 12.858/2013 Saúde"), 4, descricaoBalancete),
        balancete4(QStringLiteral("MODELO 4 - BALANCETE CESSÃO ONEROSA LEI 13.885/2019"),
            QStringLiteral("MODELO 04 - 13.885/2019 Cessão Onerosa"), 5, descricaoBalancete),
        balancete4(
            QStringLiteral("MODELO 4 - MDE"), QStringLiteral("MODELO 04 - Balancete MDE"), 0, descricaoBalancete),
    };
    if (lista2024)
        linhas.append(linha(QStringLiteral("MODELO 4 - SIMPLIFICADO"), descricaoBalancete, modelo4Simplificado.form,
            QStringLiteral("MODELO 04 - Simplificado"), camposModelo4));
    linhas.append({
        quadro5(QStringLiteral("MODELO 5 - QUADRO AUX. FMS"), quadroAuxiliar, QStringLiteral("MODELO 05 - Saúde"),
            QStringLiteral("Q0"), 2),
        quadro5(QStringLiteral("MODELO 5 - QUADRO AUX. FUNDEB"), quadroAuxiliar, QStringLiteral("MODELO 05 - Fundeb"),
            QStringLiteral("Q0"), 1),
        quadro5(QStringLiteral("MODELO 5 - QUADRO AUX. EDUCAÇÃO LEI 12.858/2013"), quadroAuxiliar,
            QStringLiteral("MODELO 05 - Lei 12.858/2013 Educação"), QStringLiteral("Q0"), 3),
        quadro5(QStringLiteral("MODELO 5 - QUADRO AUX. SAÚDE LEI 12.858/2013"), quadroAuxiliar,
            QStringLiteral("MODELO 05 - Lei 12.858/2013 Saúde"), QStringLiteral("Q0"), 4),
        quadro5(QStringLiteral("MODELO 5 - QUADRO AUX. CESSÃO ONEROSA LEI 13.885/2019"), quadroAuxiliar,
            QStringLiteral("MODELO 05 - Lei 13.885/2019 Cessão Onerosa"), QStringLiteral("Q0"), 5),
        quadro5(QStringLiteral("MODELO 5 - QUADRO AUX. MDE"), quadroAuxiliar, QStringLiteral("MODELO 05 - MDE"),
            QStringLiteral("Q0"), 0),
        quadro5(QStringLiteral("MODELO 5 Q1"), QStringLiteral("QUADRO I - DÉBITOS"),
            QStringLiteral("MODELO 05 - Quadro I - Débitos"), QStringLiteral("Q1"), 0, true),
        quadro5(QStringLiteral("MODELO 5 Q2"), QStringLiteral("QUADRO II - CRÉDITOS"),
            QStringLiteral("MODELO 05 - Quadro II - Créditos"), QStringLiteral("Q2"), 0, true),
        linha(modelo6.caption, QStringLiteral("DEMONSTRATIVO DE APLICAÇÃO DE RECURSOS DOS ROYALTIES PRÉ-SAL"),
            modelo6.form, QStringLiteral("DEMONSTRATIVO DE APLICAÇÃO DE RECURSOS DOS ROYALTIES PRÉ-SAL"),
            camposModelo6),
        linha(modelo7.caption, QStringLiteral("DEMONSTRATIVO DA APLICAÇÃO DE RECURSOS DE CESSÃO ONEROSA"),
            lista2024 ? modelo7De2024.form : modelo7.form,
            QStringLiteral("DEMONSTRATIVO DA APLICAÇÃO DE RECUROS DE CESSÃO ONEROSA"), camposModelo7),
        linha(modelo10.caption, QStringLiteral("RELAÇÃO DE BENS PATRIMONIAIS (IMÓVEIS)"), modelo10.form,
            QStringLiteral("RELAÇÃO DE BENS PATRIMONIAIS (IMÓVEIS)"), camposModelos10e11),
    });
    if (!lista2024)
        linhas.append(linha(modelo11.caption,
            QStringLiteral("DEMONSTRATIVO DE OBRIGAÇOES E REPASSES DO MUNICÍPIO PARA CONSÓRCIOS PÚBLICOS"),
            modelo11.form, QStringLiteral("OBRIGAÇOES E REPASSES DO MUNICÍPIO PARA CONSÓRCIOS PÚBLICOS"),
            camposModelos10e11));
    return linhas;
}

QString tituloAbaAnexos285(int exercicio)
{
    return exercicio == 2024 ? QStringLiteral("Deliberação KAVO-QZ Nº 285/18 - Port. 015/2024")
                             : QStringLiteral("Deliberação KAVO-QZ Nº 285/18 - Port. 018/2025");
}

} // namespace reports::d285
