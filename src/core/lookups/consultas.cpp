/*
 * Builds the SELECT statements of the look-ups as text, with typed search values kept apart as
 * parameters, and AbreConsulta runs such a pair on a dataset. Statements with conditions collect
 * them in Condicoes, which adds the database-number clause last; fixed statements append that
 * clause directly. SqlPesquisaGenerica takes no clause function and receives such a condition
 * ready-made. MontaArvore lays out the node texts that ChaveDoNo later cuts at fixed positions, so
 * the two must change together.
 */
#include "core/lookups/consultas.h"

#include "platform/data/clientdataset.h"

using namespace Qt::StringLiterals;

namespace core {

namespace {

// Conditions joined with AND behind WHERE; the database-number clause last.
class Condicoes
{
public:
    // The conditions are later joined with AND, which binds tighter than OR, so a condition
    // containing OR has to bring its own parentheses.
    void adiciona(const QString &condicao) { m_condicoes << condicao.trimmed(); }
    // Takes the text and its values together, so no marker in the statement is left without its
    // parameter.
    void adiciona(const SqlFilter &filtro)
    {
        adiciona(filtro.sql);
        m_parametros.append(filtro.parameters);
    }
    // For conditions written by hand: nome must be the marker of the condition without its colon,
    // as in ":BANCO" and "BANCO".
    void parametro(const QString &nome, const QString &valor) { m_parametros.append({ nome, valor }); }

    // Gives inicio, the conditions, the database clause and fim, in that order, so an ORDER BY
    // belongs in fim. No blank is put between the last three: the clause and fim must each begin
    // with their own.
    SqlFilter monta(const QString &inicio, const QString &fim, const FiltroBase &filtraDB, const QString &alias) const
    {
        SqlFilter resultado;
        resultado.sql = inicio;
        if (!m_condicoes.isEmpty())
            resultado.sql += u" WHERE "_s + m_condicoes.join(u" AND "_s);
        // Without conditions the clause has to open the WHERE itself; otherwise it continues with
        // AND.
        resultado.sql += filtraDB(alias, m_condicoes.isEmpty() ? u"WHERE"_s : u"AND"_s) + fim;
        resultado.parameters = m_parametros;
        return resultado;
    }

private:
    QStringList m_condicoes;
    QList<std::pair<QString, QString>> m_parametros;
};

} // namespace

// The order matters: the dataset is closed before its statement changes and opened only once the
// parameters are in place.
void AbreConsulta(platform::data::ClientDataSet &dataset, const SqlFilter &consulta)
{
    dataset.close();
    dataset.setCommandText(consulta.sql);
    // Removes the parameters of an earlier statement, so that only those of this one are bound.
    dataset.params().clear();
    for (const auto &[nome, valor] : consulta.parameters)
        dataset.params().add(nome, platform::data::FieldType::String).value = valor;
    dataset.open();
}

// The clause stands before ORDER BY, as SQL requires. When it is empty the statement is still
// complete and lists every row.
QString SqlLocalizaEmpresa(const FiltroBase &filtraDB)
{
    return u"SELECT EMPRESA, NOME, CODAUDESP, NOME_AUTORID, CPF_AUTORID FROM TABEMPRESA"_s
        + filtraDB(QString(), u"WHERE"_s) + u" ORDER BY NOME"_s;
}

QString SqlLocalizaEmpGrupo(const FiltroBase &filtraDB)
{
    return u"SELECT GRUPO, DESCRICAO FROM TABEMPGRUPO"_s + filtraDB(QString(), u"WHERE"_s) + u" ORDER BY GRUPO"_s;
}

QString SqlLocalizaFundo(const FiltroBase &filtraDB)
{
    return u"SELECT * FROM CADFUNDO"_s + filtraDB(QString(), u"WHERE"_s);
}

// The condition on EMPRESA is set for a blank code too, bound as an empty text. A missing entity
// therefore does not widen the list, unlike in SqlLocalizaConta.
SqlFilter SqlLocalizaDestino(const QString &CodEntidade, const FiltroBase &filtraDB)
{
    Condicoes condicoes;
    condicoes.adiciona(u"EMPRESA = :EMPRESA"_s);
    condicoes.parametro(u"EMPRESA"_s, CodEntidade.trimmed());
    return condicoes.monta(
        u"SELECT COD, DESTI, EMPRESA FROM DESTINO"_s, u" ORDER BY COD, DESTI"_s, filtraDB, QString());
}

// The three searches exclude each other and Texto goes first: with a name typed, SomenteComUso has
// no effect.
SqlFilter SqlLocalizaVinculo(const QString &Texto, bool SomenteComUso, const FiltroBase &filtraDB)
{
    const QString colunas = u"SELECT VINCODIGO.VINGRUPO, VINCODIGO.VINCODIGO, VINCODIGO.VINCODIGONOME, "
                            "VINGRUPO.VINGRUPONOME FROM VINCODIGO "_s;
    // Matching DB as well as the group keeps a code from pairing with the same group number of
    // another database.
    const QString juncaoGrupo = u"VINGRUPO ON VINGRUPO.VINGRUPO = VINCODIGO.VINGRUPO AND VINGRUPO.DB = VINCODIGO.DB"_s;
    Condicoes condicoes;
    if (!Texto.trimmed().isEmpty()) {
        condicoes.adiciona(MontaFiltroLike(u"VINCODIGO.VINCODIGONOME"_s, Texto));
        return condicoes.monta(colunas + u"LEFT OUTER JOIN "_s + juncaoGrupo,
            u" ORDER BY VINGRUPO.VINGRUPONOME, VINCODIGO.VINCODIGONOME"_s, filtraDB, u"VINCODIGO"_s);
    }
    if (SomenteComUso) {
        // Codes used by a revenue or expenditure record or by a bank-account detail.
        QStringList uso;
        for (const QString &tabela : { u"RECDIS"_s, u"DESDIS"_s, u"DESCON_DETALHE"_s }) {
            // EXISTS lists a code once, however many records use it; a join to these tables would
            // repeat it.
            uso << u"EXISTS (SELECT 1 FROM %1 U WHERE U.VINGRUPO = VINCODIGO.VINGRUPO AND "
                   "U.VINCODIGO = VINCODIGO.VINCODIGO AND U.DB = VINCODIGO.DB)"_s.arg(tabela);
        }
        // Without the parentheses the database clause added behind it would bind only to the last
        // EXISTS.
        condicoes.adiciona(u"("_s + uso.join(u" OR "_s) + u')');
        // The inner join leaves out codes that have no group; the other two searches keep them
        // with an empty group name.
        return condicoes.monta(colunas + u"INNER JOIN "_s + juncaoGrupo, QString(), filtraDB, u"VINCODIGO"_s);
    }
    return condicoes.monta(colunas + u"LEFT JOIN "_s + juncaoGrupo, QString(), filtraDB, u"VINCODIGO"_s);
}

// Each filled-in filter narrows the list by one more condition; a blank one adds nothing.
SqlFilter SqlLocalizaConta(const FiltroContas &filtro, const FiltroBase &filtraDB)
{
    Condicoes condicoes;
    // This condition is always present, so the database clause always follows with AND.
    condicoes.adiciona(u"DESCON.CONTA IS NOT NULL"_s);
    const QString empresa = filtro.CodEmp.trimmed();
    if (!empresa.isEmpty() && empresa != u"0") {
        condicoes.adiciona(u"DESCON.EMPRESA = :EMPRESA"_s);
        condicoes.parametro(u"EMPRESA"_s, empresa);
    }
    if (!filtro.Conta.trimmed().isEmpty())
        condicoes.adiciona(MontaFiltroLike(u"DESCON.CONTA"_s, filtro.Conta.trimmed(), u"CONTA"_s));
    if (!filtro.ContaCompleta.trimmed().isEmpty())
        condicoes.adiciona(MontaFiltroLike(u"DESCON.CONTAC"_s, filtro.ContaCompleta.trimmed(), u"CONTAC"_s));
    if (!filtro.Banco.trimmed().isEmpty()) {
        condicoes.adiciona(u"DESCON.BANCO = :BANCO"_s);
        condicoes.parametro(u"BANCO"_s, filtro.Banco);
    }
    // Takes characters 3 to 5 of FONTE_STN, so "AB573" matches '573'. The list goes into the
    // statement as SQL text, so only literals fixed in the code may be passed.
    const auto fonte = [](const QString &lista) {
        return u"EXISTS (SELECT 1 FROM DESCON_DETALHE DD WHERE DD.DB = DESCON.DB AND DD.CONTA = DESCON.CONTA AND "
               "SUBSTRING(DD.FONTE_STN FROM 3 FOR 3) IN (%1))"_s.arg(lista);
    };
    // Compared exactly, including case. A text that matches none of the branches adds no
    // condition.
    const QString &tipo = filtro.FiltroTipoRelatorio;
    if (tipo == u"MDE")
        condicoes.adiciona(u"DESCON.TIPO = 'ED'"_s);
    else if (tipo == u"FUNDEB")
        condicoes.adiciona(u"DESCON.TIPO IN ('FU', 'FA')"_s);
    else if (tipo == u"SAUDE")
        condicoes.adiciona(u"DESCON.TIPO = 'SD'"_s);
    else if (tipo == u"12858EDUC")
        condicoes.adiciona(fonte(u"'573'"_s));
    else if (tipo == u"12858SAUDE")
        condicoes.adiciona(fonte(u"'635'"_s));
    else if (tipo == u"12858")
        condicoes.adiciona(fonte(u"'635', '573'"_s));
    return condicoes.monta(u"SELECT DESCON.* FROM DESCON"_s, QString(), filtraDB, u"DESCON"_s);
}

// The left join keeps cost centres without a group. The clause gets the alias EVCODIGO because
// both tables have a DB column.
QString SqlTodosEventos(const FiltroBase &filtraDB)
{
    return u"SELECT EVCODIGO.EVGRUPO, EVCODIGO.EVCODIGO, EVCODIGO.EVNOME, EVENTOGRUPO.EVGRUPONOME FROM EVCODIGO "
           "LEFT JOIN EVENTOGRUPO ON EVENTOGRUPO.EVGRUPO = EVCODIGO.EVGRUPO AND EVENTOGRUPO.DB = EVCODIGO.DB"_s
        + filtraDB(u"EVCODIGO"_s, u"WHERE"_s);
}

// Dots and blanks do not count as content: ". .  .  ." is empty, "3. .  .  ." is not.
bool CategoriaVazia(const QString &Categoria)
{
    const QString texto = Categoria.trimmed();
    return texto.isEmpty() || texto == u". .  .  ." || QString(texto).remove(u'.').trimmed().isEmpty();
}

SqlFilter SqlLocalizaEvento(const QString &Nome, const QString &Categoria, const FiltroBase &filtraDB)
{
    Condicoes condicoes;
    if (!Nome.trimmed().isEmpty())
        condicoes.adiciona(MontaFiltroLike(u"EVCODIGO.EVNOME"_s, Nome.trimmed()));
    if (!CategoriaVazia(Categoria)) {
        // Bound, not spliced: the typed text cannot change the statement.
        condicoes.adiciona(u"EVCODIGO.CATEC LIKE :CATEC"_s);
        // The underscore matches exactly one character in LIKE, so "3.3.90.  .  " becomes
        // "3.3.90.__.__". The text is not trimmed, because each blank holds a position.
        condicoes.parametro(u"CATEC"_s, QString(Categoria).replace(u' ', u'_'));
    }
    return condicoes.monta(u"SELECT EVCODIGO.EVGRUPO, EVCODIGO.EVCODIGO, EVCODIGO.EVNOME, EVENTOGRUPO.EVGRUPONOME "
                           "FROM EVCODIGO LEFT JOIN EVENTOGRUPO ON EVENTOGRUPO.EVGRUPO = EVCODIGO.EVGRUPO AND "
                           "EVENTOGRUPO.DB = EVCODIGO.DB"_s,
        QString(), filtraDB, u"EVCODIGO"_s);
}

// The upper-cased copy serves only the search; the result keeps its spelling. In "select * from
// CADFUNDO" FROM is found at 9 and the text from 14 on is returned, including whatever follows the
// table name.
QString TabelaDoComando(const QString &ComandoSql)
{
    const qsizetype posicao = ComandoSql.toUpper().indexOf(u"FROM"_s);
    if (posicao < 0)
        return {};
    return ComandoSql.mid(posicao + 5);
}

QString CampoDescricao(const QStringList &campos)
{
    // The name parts form the outer loop, so a NOME column wins even behind a DESC one: DESCRICAO,
    // NOME gives NOME.
    for (const QString &parte : { u"NOME"_s, u"DESC"_s }) {
        for (const QString &campo : campos) {
            if (campo.toUpper().contains(parte))
                return campo;
        }
    }
    return {};
}

// TABELA, CAMPO, MostraCampos and condicaoBase become part of the statement as they are, so they
// must not come from typed text. Only Descricao goes through MontaFiltroLike, whose parameters are
// returned with the statement.
SqlFilter SqlPesquisaGenerica(const QString &TABELA, const QString &CAMPO, const QString &MostraCampos,
    const QString &Descricao, const QString &condicaoBase)
{
    SqlFilter resultado;
    resultado.sql = u"select "_s + MostraCampos + u" from "_s + TABELA;
    QStringList condicoes;
    if (!condicaoBase.trimmed().isEmpty())
        condicoes << condicaoBase.trimmed();
    if (!Descricao.trimmed().isEmpty()) {
        const SqlFilter like = MontaFiltroLike(CAMPO, Descricao.trimmed().toUpper());
        // Behind a base condition the search is put in parentheses, so an OR inside it could not
        // bypass that condition.
        condicoes << (condicoes.isEmpty() ? like.sql.trimmed() : u'(' + like.sql.trimmed() + u')');
        resultado.parameters = like.parameters;
    }
    if (!condicoes.isEmpty())
        resultado.sql += u" where "_s + condicoes.join(u" and "_s);
    if (!CAMPO.isEmpty())
        resultado.sql += u" order by "_s + CAMPO;
    return resultado;
}

// Compares each row only with the last group, so rows must arrive ordered by group: 001, 001, 002
// gives two nodes, but 001, 002, 001 gives three.
QList<GrupoArvore> MontaArvore(const QList<LinhaArvore> &linhas)
{
    QList<GrupoArvore> grupos;
    for (const LinhaArvore &linha : linhas) {
        const QString textoGrupo = linha.grupo + u"   "_s + linha.nomeGrupo;
        if (grupos.isEmpty() || grupos.last().texto != textoGrupo)
            grupos.append({ textoGrupo, {} });
        grupos.last().filhos << linha.grupo + u' ' + linha.codigo + u"   "_s + linha.nome;
    }
    return grupos;
}

// Relies on three-character codes: "001 002   Nome" has the group at 0 to 2, a blank at 3 and the
// code at 4 to 6. The node above may be the group or another leaf of it, since both begin with the
// group code. A group node has nothing above it and gives no key when textoAcima is empty.
std::optional<std::pair<QString, QString>> ChaveDoNo(const QString &textoAcima, const QString &texto)
{
    const QString grupo = textoAcima.left(3);
    const QString codigo = texto.mid(4, 3);
    if (grupo.isEmpty() || codigo.isEmpty())
        return std::nullopt;
    return std::make_pair(grupo, codigo);
}

} // namespace core
