#include "reports/infra/moneymask.h"
#include "udmemprestos.h"

using namespace Qt::StringLiterals;

namespace reports::analysis::layoutsrestos {

using platform::report::Band;
using platform::report::BandType;
using platform::report::CalcType;
using platform::report::Component;
using platform::report::ComponentType;
using platform::report::Group;
using platform::report::Layout;

namespace {

const double largura = 297 - 2 * 6.35;
const Qt::Alignment direita = Qt::AlignRight | Qt::AlignTop;
const QStringList capMeses { u"Jan"_s, u"Fev"_s, u"Mar"_s, u"Abr"_s, u"Mai"_s, u"Jun"_s, u"Jul"_s, u"Ago"_s, u"Set"_s,
    u"Out"_s, u"Nov"_s, u"Dez"_s };

Component rotulo(const QString &nome, const QString &texto, double x, double y, double w, bool negrito = false,
    Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignTop, double tamanho = 7)
{
    Component c = platform::report::labelComponent(nome, texto, { x, y, w, 3.6 }, tamanho, negrito);
    c.alignment = alinhamento;
    return c;
}

Component campo(const QString &nome, const QString &field, double x, double y, double w, bool valor = false)
{
    Component c = platform::report::fieldComponent(nome, field, { x, y, w, 3.6 }, 7);
    if (valor) {
        c.mask = infra::moneyMask;
        c.alignment = direita;
    }
    return c;
}

Component soma(const QString &nome, const QString &field, double x, double y, double w, const QString &grupo = {})
{
    Component c = platform::report::textComponent(ComponentType::Variable, nome, { x, y, w, 3.6 }, 7);
    c.field = field;
    c.calc = CalcType::Sum;
    c.mask = infra::moneyMask;
    c.alignment = direita;
    c.resetGroup = grupo;
    return c;
}

Component linha(const QString &nome, double y)
{
    Component c;
    c.type = ComponentType::Line;
    c.name = nome;
    c.rect = { 0, y, largura, 0 };
    c.penWidth = 0.2;
    return c;
}

// The commitment line: NE, exercise, creditor and the amounts (the amount fields given), at x from 0.
struct Colunas
{
    QStringList valores;
    double wNE = 16, wExerc = 10, wCredor = 64;
    double xValores() const { return wNE + wExerc + wCredor; }
    double wValor() const { return (largura - xValores()) / valores.size(); }
    double x(int i) const { return xValores() + i * wValor(); }
};

const QStringList valoresPadrao { u"SALDOANT"_s, u"PROCESSADO"_s, u"NPROCESSADO"_s, u"PAGOP"_s, u"PAGONP"_s,
    u"ANULADO"_s, u"SALDO"_s };
const QStringList valoresQZ { u"SALDOANT"_s, u"PROCESSADO"_s, u"NPROCESSADO"_s, u"PAGOP"_s, u"PAGONP"_s, u"ANULADOP"_s,
    u"ANULADONP"_s, u"SALDO"_s };

QList<Component> linhaEmpenho(const Colunas &c, const QString &prefixo, double y = 0.3)
{
    QList<Component> r { campo(prefixo + u"NEMPG"_s, u"NEMPG"_s, 0, y, c.wNE - 1),
        campo(prefixo + u"ANO_RESTO"_s, u"ANO_RESTO"_s, c.wNE, y, c.wExerc - 1),
        campo(prefixo + u"NOME"_s, u"NOME"_s, c.wNE + c.wExerc, y, c.wCredor - 1) };
    for (int i = 0; i < c.valores.size(); ++i)
        r.append(campo(prefixo + c.valores[i], c.valores[i], c.x(i), y, c.wValor() - 1, true));
    return r;
}

// The two-line headings of the commitment line.
QList<Component> titulos(const Colunas &c, const QString &prefixo, double y)
{
    QList<Component> r { rotulo(prefixo + u"NE"_s, u"NE"_s, 0, y + 3.6, c.wNE - 1, true),
        rotulo(prefixo + u"Exerc"_s, u"Exerc."_s, c.wNE, y + 3.6, c.wExerc - 1, true),
        rotulo(prefixo + u"Credor"_s, u"Credor"_s, c.wNE + c.wExerc, y + 3.6, c.wCredor - 1, true) };
    for (int i = 0; i < c.valores.size(); ++i) {
        const QString &v = c.valores[i];
        QString cima;
        QString baixo;
        if (v == u"SALDOANT")
            cima = u"Saldo"_s, baixo = u"Anterior"_s;
        else if (v == u"PROCESSADO" || v == u"PAGOP" || v == u"ANULADOP")
            baixo = u"Processados"_s;
        else if (v == u"NPROCESSADO" || v == u"PAGONP" || v == u"ANULADONP")
            baixo = u"Não Processados"_s;
        else if (v == u"ANULADO")
            baixo = u"Anulação"_s;
        else
            baixo = u"Saldo"_s;
        if (v.contains(u"PROCESSADO"_s))
            cima = u"Inscrição"_s;
        else if (v.startsWith(u"PAGO"_s))
            cima = u"Baixa"_s;
        else if (v.startsWith(u"ANULADOP"_s) || v.startsWith(u"ANULADON"_s))
            cima = u"Anulação"_s;
        if (!cima.isEmpty())
            r.append(rotulo(prefixo + u"Cima"_s + v, cima, c.x(i), y, c.wValor() - 1, true, direita));
        r.append(rotulo(prefixo + u"Baixo"_s + v, baixo, c.x(i), y + 3.6, c.wValor() - 1, true, direita));
    }
    return r;
}

// "Total" and the sums of the amounts, of the group given (the whole report when empty).
QList<Component> total(
    const Colunas &c, const QString &prefixo, double y, const QString &grupo = {}, const QString &texto = u"Total"_s)
{
    QList<Component> r { rotulo(prefixo + u"Total"_s, texto, c.wNE + c.wExerc, y, c.wCredor - 1, true) };
    for (int i = 0; i < c.valores.size(); ++i)
        r.append(soma(prefixo + c.valores[i], c.valores[i], c.x(i), y, c.wValor() - 1, grupo));
    return r;
}

const double xMeses = 34;
double wMes()
{
    return (largura - xMeses) / 12;
}

QList<Component> capsMeses(const QString &prefixo, double y)
{
    QList<Component> r;
    for (int m = 0; m < 12; ++m)
        r.append(rotulo(prefixo + capMeses[m], capMeses[m], xMeses + m * wMes(), y, wMes() - 1, true, direita));
    return r;
}

// Rows of twelve month fields: caption and field family; `grupo` makes them look-ahead sums of that group.
enum class Mes { Campo, Soma, Rotulo };
QList<Component> linhasMes(const QString &prefixo, double y, const QList<std::pair<QString, QString>> &linhas, Mes tipo,
    const QString &grupo = {})
{
    QList<Component> r;
    for (int i = 0; i < linhas.size(); ++i) {
        const auto &[caption, familia] = linhas[i];
        const double yy = y + i * 3.6;
        r.append(rotulo(prefixo + u"Cap"_s + familia, caption, 0, yy, xMeses - 1));
        for (int m = 0; m < 12; ++m) {
            const QString field = familia + reports::analysis::mesesCampos()[m];
            const double x = xMeses + m * wMes();
            if (tipo == Mes::Campo) {
                r.append(campo(prefixo + field, field, x, yy, wMes() - 1, true));
            } else if (tipo == Mes::Soma) {
                r.append(soma(prefixo + field, field, x, yy, wMes() - 1, grupo));
            } else {
                r.append(rotulo(u"v"_s + field, {}, x, yy, wMes() - 1, false, direita));
            }
        }
    }
    return r;
}

// Logo, entity, exercise, the consolidated mark, title and page number.
QList<Component> cabecalho(const QString &titulo, bool sigfis = false)
{
    Component logo;
    logo.type = ComponentType::Image;
    logo.name = u"imgLogo"_s;
    logo.pipeline = sigfis ? u"Logotipo"_s : u"DBLogo"_s;
    logo.field = u"LOGO"_s;
    logo.rect = { 0, 0, 18, 18 };
    Component exercicio = campo(u"dbMEXER"_s, u"MEXER"_s, largura - 30, 4, 30);
    exercicio.pipeline = sigfis ? u"Cliente"_s : u"DBCliente"_s;
    Component pagina = platform::report::textComponent(
        ComponentType::SystemVariable, u"varPagina"_s, { largura - 30, 0, 30, 3.6 }, 7);
    pagina.systemVariable = platform::report::SystemVariableType::PageNumber;
    pagina.mask = u"pag 00"_s;
    pagina.alignment = direita;
    QList<Component> r { logo, rotulo(u"lblNomeEntidade"_s, {}, 22, 0, 180, true, Qt::AlignLeft, 10),
        rotulo(u"lblEnderecoEntidade"_s, {}, 22, 5, 180), rotulo(u"lblCnpjEntidade"_s, {}, 22, 9, 180),
        rotulo(u"lblExercicio"_s, u"Exercício:"_s, largura - 50, 4, 19, true, direita), exercicio, pagina,
        rotulo(u"lblConsolidado"_s, u"CONSOLIDADO"_s, largura - 50, 9, 50, true, direita),
        rotulo(u"lblReserva"_s, {}, largura - 50, 13, 50),
        rotulo(titulo, u"LISTAGEM DE DESPESA POR FICHA"_s, 0, 19, largura, true, Qt::AlignHCenter, 10) };
    r.last().rect.setHeight(5);
    r.last().font.size = 10;
    r[7].visible = !sigfis;
    if (sigfis)
        r.append(rotulo(u"lblSigfis"_s, u"SIGFIS"_s, largura - 50, 13, 50, false, direita, 6));
    return r;
}

Layout base(const QString &nome, const QString &titulo)
{
    Layout l;
    l.name = nome;
    l.pipeline = u"DBDados"_s;
    l.page.size = { 297, 210 };
    l.pageHeader.components = cabecalho(titulo);
    l.pageHeader.height = 25;
    return l;
}

Group grupo(const QString &nome, const QString &field)
{
    Group g;
    g.name = nome;
    g.field = field;
    g.keepTogether = true;
    g.header.type = BandType::GroupHeader;
    g.header.name = nome + u"Cabecalho"_s;
    g.footer.type = BandType::GroupFooter;
    g.footer.name = nome + u"Rodape"_s;
    return g;
}

const QList<std::pair<QString, QString>> blocoMes { { u"Baixa Processada"_s, u"PAGOP"_s },
    { u"Baixa Não Proc."_s, u"PAGONP"_s }, { u"Anulação"_s, u"ANULA"_s } };

// A simple list: headings on every page, the commitment line, the total; `mes` adds the month block.
Layout lista(const QString &nome, const QString &titulo, bool mes)
{
    Layout l = base(nome, titulo);
    const Colunas c { valoresPadrao };
    l.pageHeader.components.append(titulos(c, u"cab"_s, 25));
    l.pageHeader.components.append(linha(u"linCab"_s, 32.8));
    l.pageHeader.height = 33.5;
    l.detail.components = linhaEmpenho(c, u"db"_s);
    l.detail.height = 4.2;
    if (mes) {
        l.detail.components.append(capsMeses(u"detMes"_s, 4.2));
        l.detail.components.append(linhasMes(u"det"_s, 7.8, blocoMes, Mes::Campo));
        l.detail.components.append(linha(u"linDet"_s, 19));
        l.detail.height = 19.5;
    }
    l.summary.components = total(c, u"sum"_s, 1);
    l.summary.components.prepend(linha(u"linSum"_s, 0.5));
    l.summary.height = 6;
    return l;
}

// The three fund-source groups; the third's header shows the key (on one line, or three with `tresLinhas`).
void gruposFonte(Layout &l, bool tresLinhas)
{
    const Colunas c { valoresPadrao };
    Group g1 = grupo(u"GrupoFonGrupo"_s, u"FONGRUPO"_s);
    Group g2 = grupo(u"GrupoVinGrupo"_s, u"VINGRUPO"_s);
    Group g3 = grupo(u"GrupoVinCodigo"_s, u"VINCODIGO"_s);
    QList<Component> &h = g3.header.components;
    h.append(rotulo(u"lblFontes"_s,
        tresLinhas ? u"Fontes de Recursos:........"_s : u"Fontes de Recursos:...................."_s, 0, 1, 45, true));
    const std::pair<QString, QString> chave[] { { u"FONGRUPO"_s, u"FONGRUPODESC"_s },
        { u"VINGRUPO"_s, u"VINGRUPONOME"_s }, { u"VINCODIGO"_s, u"VINCODIGONOME"_s } };
    double y = 1;
    double x = 46;
    for (const auto &[codigo, nomeCampo] : chave) {
        h.append(campo(u"db"_s + codigo, codigo, x, y, 10));
        h.append(campo(u"db"_s + nomeCampo, nomeCampo, x + 11, y, tresLinhas ? 150 : 66));
        if (tresLinhas)
            y += 3.6;
        else
            x += 79;
    }
    h.append(titulos(c, u"g3"_s, y + 4));
    g3.header.height = y + 12;
    g3.footer.components = total(c, u"g3Tot"_s, 0.5, g3.name);
    g3.footer.height = 5;
    l.groups = { g1, g2, g3 };
}

} // namespace

Layout relatorio()
{
    return lista(u"relatorio"_s, u"tit"_s, false);
}

Layout RelatorioPorMes()
{
    return lista(u"RelatorioPorMes"_s, u"Tit3"_s, true);
}

Layout RelatorioAgrupFontes()
{
    Layout l = lista(u"RelatorioAgrupFontes"_s, u"Tit4"_s, false);
    l.pageHeader.components.erase(std::remove_if(l.pageHeader.components.begin(), l.pageHeader.components.end(),
                                      [](const Component &c) { return c.name.startsWith(u"cab"_s); }),
        l.pageHeader.components.end());
    gruposFonte(l, false);
    return l;
}

Layout RelatorioAgrupFontesMes()
{
    Layout l = lista(u"RelatorioAgrupFontesMes"_s, u"Tit5"_s, true);
    l.pageHeader.components.erase(std::remove_if(l.pageHeader.components.begin(), l.pageHeader.components.end(),
                                      [](const Component &c) { return c.name.startsWith(u"cab"_s); }),
        l.pageHeader.components.end());
    gruposFonte(l, true);
    Group &g3 = l.groups.last();
    const Colunas c { valoresPadrao };
    QList<Component> rodape { rotulo(u"lblTotalFonte"_s, u"Total da Fonte  "_s, 0, 0.5, 30, true) };
    rodape.append(capsMeses(u"g3Mes"_s, 0.5));
    rodape.append(linhasMes(u"g3"_s, 4.1,
        { { u"Baixa Processada"_s, u"TOTPROC"_s }, { u"Baixa Não Proc."_s, u"TOTNPROC"_s },
            { u"Anulação"_s, u"TOTANU"_s }, { u"Total Calculado"_s, u"TOT"_s } },
        Mes::Rotulo));
    rodape.append(total(c, u"g3Tot"_s, 19, g3.name));
    g3.footer.components = rodape;
    g3.footer.height = 24;
    g3.footer.beforePrint = u"RodapeFonteMes"_s;
    QList<Component> resumo { rotulo(u"lblTotalGeral"_s, u"Total Geral"_s, 0, 1, 30, true) };
    resumo.append(capsMeses(u"sumMes"_s, 1));
    resumo.append(linhasMes(u"sum"_s, 4.6, { { QString(), u"TOTGERAL"_s } }, Mes::Rotulo));
    resumo.append(total(c, u"sum"_s, 9.5));
    l.summary.components = resumo;
    l.summary.height = 14;
    l.summary.beforePrint = u"TotalGeralMes"_s;
    l.title.beforePrint = u"InicioTotalGeralMes"_s;
    return l;
}

Layout Rel_ListaPGTO()
{
    Layout l = lista(u"Rel_ListaPGTO"_s, u"TIT6"_s, false);
    auto parcelas = std::make_shared<Layout>();
    parcelas->name = u"SubParcelas"_s;
    parcelas->pipeline = u"Parc"_s;
    const QStringList caps { u"OP Nº"_s, u"Parcela Nº"_s, u"Data Pagamento"_s, u"Conta Corrente"_s, u"Nº Documento"_s,
        u"Valor"_s };
    const QStringList campos { u"ORDPGSEQ"_s, u"NUMSUB"_s, u"DTLAN"_s, u"CONTA"_s, u"CHEQN"_s, u"VALOR"_s };
    for (int i = 0; i < caps.size(); ++i) {
        const double x = 30 + i * 30;
        parcelas->title.components.append(
            rotulo(u"lblParc"_s + campos[i], caps[i], x, 0, 29, true, i == 5 ? direita : Qt::AlignLeft));
        Component d = campo(u"dbParc"_s + campos[i], campos[i], x, 0, 29, i == 5);
        if (campos[i] == u"DTLAN")
            d.mask = u"dd/mm/yyyy"_s;
        parcelas->detail.components.append(d);
    }
    parcelas->title.height = 4;
    parcelas->detail.height = 3.8;
    Component sub;
    sub.type = ComponentType::Subreport;
    sub.name = u"subParcelas"_s;
    sub.subreport = parcelas;
    sub.masterField = u"PKEMP"_s;
    sub.linkField = u"PKEMP"_s;
    sub.keepTogether = true;
    sub.rect = { 0, 4.2, largura, 0 };
    l.detail.components.append(sub);
    l.detail.height = 4.6;
    return l;
}

Layout RelatorioAgrupFontesCodigo()
{
    Layout l = lista(u"RelatorioAgrupFontesCodigo"_s, u"TIT7"_s, false);
    l.pageHeader.components.erase(std::remove_if(l.pageHeader.components.begin(), l.pageHeader.components.end(),
                                      [](const Component &c) { return c.name.startsWith(u"cab"_s); }),
        l.pageHeader.components.end());
    const Colunas c { valoresPadrao };
    Group g = grupo(u"GrupoFonCodigo"_s, u"FONCODIGO"_s);
    g.header.components = { rotulo(u"lblFontes"_s, u"Fontes de Recursos:...................."_s, 0, 1, 45, true),
        campo(u"dbFONCODIGO"_s, u"FONCODIGO"_s, 46, 1, 12),
        campo(u"dbFONCODIGODESC"_s, u"FONCODIGODESC"_s, 59, 1, 200) };
    g.header.components.append(titulos(c, u"g1"_s, 5));
    g.header.height = 13;
    g.footer.components = total(c, u"g1Tot"_s, 0.5, g.name);
    g.footer.height = 5;
    l.groups = { g };
    return l;
}

namespace {

// The dynamic layouts: six levels set at print time and the commitment group.
Layout dinamico(bool sigfis)
{
    const QString titulo = sigfis ? u"TIT_AGRUP_QZ"_s : u"TIT_AGRUP"_s;
    Layout l;
    l.name = sigfis ? u"Relatorio_Agrup_SIGFISQZ"_s : u"Relatorio_Agrup"_s;
    l.pipeline = u"DBDados"_s;
    l.page.size = { 297, 210 };
    l.pageHeader.components = cabecalho(titulo, sigfis);
    l.pageHeader.components.removeIf([](const Component &c) { return c.name == u"lblConsolidado"; });
    l.pageHeader.height = 25;
    const Colunas c { sigfis ? valoresQZ : valoresPadrao };
    const QList<std::pair<QString, QString>> linhas = sigfis
        ? QList<std::pair<QString, QString>> { { u"Inscrição Processada"_s, u"PROCESSADO"_s },
              { u"Inscrição Não Proc."_s, u"NPROCESSADO"_s }, { u"Baixa Processada"_s, u"PAGOP"_s },
              { u"Baixa Não Proc."_s, u"PAGONP"_s }, { u"Anulação Processada"_s, u"ANULAP"_s },
              { u"Anulação Não Proc."_s, u"ANULANP"_s } }
        : QList<std::pair<QString, QString>> { { u"Baixa Processada"_s, u"PAGOP"_s },
              { u"Baixa Não Proc."_s, u"PAGONP"_s }, { u"Anulação Processada"_s, u"ANULAP"_s },
              { u"Anulação Não Proc."_s, u"ANULANP"_s } };
    for (int k = 1; k <= 6; ++k) {
        Group g = grupo(u"Nivel%1"_s.arg(k), u"FONGRUPO"_s);
        const QString n = QString::number(k);
        QList<Component> &h = g.header.components;
        h.append(rotulo(u"lblNivel"_s + n, {}, 0, 1, 33, true));
        h.append(campo(u"dbCodigo"_s + n, u"FONGRUPO"_s, 34, 1, 30));
        h[1].font.bold = true;
        Component nome = campo(u"dbNome"_s + n, u"FONGRUPONOME"_s, 65, 1, largura - 65);
        nome.type = ComponentType::Memo;
        nome.font.bold = true;
        h.append(nome);
        h.append(capsMeses(u"n%1Mes"_s.arg(k), 5));
        h.append(linhasMes(u"n%1"_s.arg(k), 8.6, linhas, Mes::Soma, g.name));
        double y = 8.6 + linhas.size() * 3.6 + 0.5;
        Component regiao;
        regiao.type = ComponentType::Region;
        regiao.name = u"RegiaoTitulos"_s + n;
        regiao.rect = { 0, y, largura, 8 };
        regiao.penWidth = 0;
        regiao.children = titulos(c, u"n%1Tit"_s.arg(k), 0);
        regiao.visible = sigfis;
        h.append(regiao);
        y += 8;
        if (sigfis) {
            h.append(total(c, u"n%1Tot"_s.arg(k), y, g.name));
            y += 4;
        }
        g.header.height = y + 0.5;
        if (!sigfis) {
            Component sep = linha(u"LinhaSeparadora"_s + n, 0.5);
            g.footer.components = { sep };
            g.footer.height = 1.5;
        }
        l.groups.append(g);
    }
    Group empenho = grupo(u"Empenho"_s, u"NEMPG"_s);
    empenho.keepTogether = false;
    empenho.header.components = linhaEmpenho(c, u"emp"_s);
    empenho.header.height = 4.2;
    l.groups.append(empenho);
    if (sigfis) {
        l.detail.components = linhaEmpenho(c, u"det"_s);
        l.detail.height = 4.2;
    }
    l.summary.components = titulos(c, u"sumTit"_s, 1);
    l.summary.components.append(total(c, u"sum"_s, 9));
    l.summary.height = 14;
    l.pageFooter.height = 1.2;
    return l;
}

} // namespace

Layout Relatorio_Agrup()
{
    return dinamico(false);
}

Layout Relatorio_Agrup_SIGFISQZ()
{
    return dinamico(true);
}

} // namespace reports::analysis::layoutsrestos
