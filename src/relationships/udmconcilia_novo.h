#pragma once

#include "relationships/udmtravaconciliacao.h"

#include "core/data/periodfilter.h"
#include "core/intercept/firedac.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>

namespace core {
class Tdm;
}

namespace relationships {

// The month's bank conciliation items (CONCILIACAO_QZ) and regularizations (REGULARIZACAO_QZ) of the court's
// submission: their generation from the procedures CONCILIA_KAVO and REGULARIZA_KAVO, and the lists the
// conciliation screen browses, corrects, renumbers and deletes.
class TDmConcilia_Novo
{
public:
    explicit TDmConcilia_Novo(core::Tdm &central);

    // What the screen's controls hold.
    QString ComboEnt = QStringLiteral("0"); // the chosen entity's number; "0" for all entities
    QString ComboMes = QStringLiteral("00 - Abertura");
    QString CbCampo = QStringLiteral("Conta Bancária MIRU");
    QString EdConta;
    bool ChRelaciona = false;
    bool ChRelacionaReg = false;
    bool BtnConfirmaEnabled = false;

    // The period state that FazSQL sets (the texts quoted as they enter the SQL).
    QString EMPRESA;
    QString MES;
    QString MesAno;
    // The month's first and last day, bound to the statements through periodo().
    QDate PerIni;
    QDate PerFim;
    QString FFiltroRemessa;
    QString VarUNIDADE;
    QString varWhere;
    QString FILTRO_MENSAL_ENTIDADE;
    QString FILTRO_CONTA;

    TProgresso FProgressoBar1;
    // Shows (true) and closes (false) the screen's wait window around the rows a generation inserts.
    std::function<void(bool)> MostraAguarde;

    Intercept::FireDAC::TFDQuery CdsConc { QStringLiteral("CdsConc") };
    Intercept::FireDAC::TFDQuery CdsReg { QStringLiteral("CdsReg") };
    Intercept::FireDAC::TFDQuery CdsConc1 { QStringLiteral("CdsConc1") };
    Intercept::FireDAC::TFDQuery QryNotaExplicativa { QStringLiteral("QryNotaExplicativa") };

    // The entity list: ("<number> - <name>", number) in the order read.
    QList<QPair<QString, QString>> PreencheComboEnt();
    void FazSQL();
    void FiltraDados();
    void OrdenaGridConcilia(const QString &AColuna);
    void OrdenaGridReg(const QString &AColuna);
    // Links the lower list to the current regularization; true when that regularization has no linked item,
    // so that its conciliation number and type may be given by hand (in edit mode).
    bool VinculaConciliacao();
    void GravaDados();
    void GravaNotaExplicativa();
    void FechaDados();
    bool VerificaTravaDiario(const QString &AEmpresa, const QString &AMes);
    void LimparClick();
    void DestravaConciliacao();

    void GERA_CONCILIACAO_MES();
    void GERA_REGULARIZACAO_MES();

private:
    QString mesCodigo() const { return ComboMes.left(2); }
    bool abertura() const { return mesCodigo() == u"00"; }
    int entidade() const;
    QString exercicio() const;
    // The entities of the restriction, as a sub-select of their numbers.
    QString entidadesDaRestricao() const;
    void defineRestricoes(bool relaciona);
    QString contaCorrente(const QString &conta, const QString &detalhe) const;
    QString primeiroDetalhe(const QString &alias, const QString &conta) const;
    void abreListas();
    // PerIni to PerFim as DTINI and DTFIM.
    core::PeriodFilter periodo() const { return core::PeriodFilter(PerIni, PerFim); }
    void gerouComErro(const QString &motivo);
    void explicaRecusadas();
    void aguarde(bool mostra);

    core::Tdm &m_dm;
};

} // namespace relationships
