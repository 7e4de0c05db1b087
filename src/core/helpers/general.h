#pragma once

#include "platform/data/dataset.h"
#include "platform/data/decimal.h"
#include "platform/data/value.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

// Shared routines of every subsystem: text filters and fixed-width filling, empty-date and tax-number tests, SQL
// filter builders and a few questions to the operating system. "Blank" is the space character only; a digit is one
// of 0 to 9.
namespace core {

// A text as an SQL string literal: in single quotes, every quote doubled.
QString literalSql(const QString &texto);

// --- Text ---
QString SomenteNumeros(const QString &Texto);
QString ApenasNumeros(const QString &Texto);
QString ExtraiDigitos(const QString &Texto);
// True when Caractere (one character, as callers pass it) occurs in "0123456789"; false for an empty text.
bool EhDigito(const QString &Caractere);
QString RemoveEspacos(const QString &Texto);
QString SubstituiEspacos(const QString &Texto);
// Accented letters of the Portuguese and Spanish alphabets to their plain letter, case kept.
QString RemoveAcentos(const QString &Texto);
// a-z to A-Z only; accented letters stay as they are.
QString ConverteMaiusculas(const QString &Texto);
bool EstaEmBranco(const QString &Texto);
QString Espacos(int Quantidade);
QString RepeteCaractere(int Quantidade, QChar Caractere);
// The last Quantidade characters; Texto itself when it is not longer.
QString CopiaDireita(const QString &Texto, int Quantidade);
// The digits of Texto as a zero-filled field of exactly Tamanho characters, cut on the left when longer.
QString CompletaZeros(const QString &Texto, int Tamanho);
QString CompletaZerosInt(int Valor, int Tamanho);
QString CompletaBrancosEsquerda(const QString &Texto, int Tamanho);
// CR, the line break of messages.
QString RetornaQuebraLinha();
platform::data::Value IIFVar(
    bool Condicao, const platform::data::Value &SeVerdadeiro, const platform::data::Value &SeFalso);
QString IIFStr(bool Condicao, const QString &SeVerdadeiro, const QString &SeFalso);

// --- Dates, numbers and codes ---
// True for the texts an empty date shows as: "", "/  /", "30/12/1899", "00.00.0000" and the like.
bool VerificaDataVazia(const QString &Texto);
// Rounded half away from zero to Casas decimals.
double ArredondaValor(double Valor, int Casas);
platform::data::Decimal ArredondaValor(platform::data::Decimal Valor, int Casas);
// Fixed-point text with Casas decimals, decimal comma, no thousands separator: "1234,50".
QString FormataDecimal(double Valor, int Casas);
QString FormataDecimal(platform::data::Decimal Valor, int Casas);
// Revenue code in the court's pattern: 9999.99.9.9.99 from 2018 on, 9999.99.99.99 before.
QString FormataCodigoReceita(const QString &Codigo, int Ano);
// Check digits of the individual (11 digits) and company (14 digits) tax numbers. A non-digit among the digits
// that enter the sums throws std::invalid_argument.
bool ValidaCPF(const QString &Digitos);
bool ValidaCNPJ(const QString &Digitos);
QString RetornaTipoPessoa(const QString &Documento, const QString &SeCPF, const QString &SeCNPJ);
// One-character account class of the 2019 TXT files.
QString RetornaTipoConta(const QString &Tabela, const QString &Conta);

// --- SQL filters ---
// "(Campo IN (1,2))" for Tipo "I" (Lista: integers the program supplies), "(Campo IN ('a','b'))" for Tipo "S"
// (each item an SQL text literal); empty for another type.
QString MontaFiltroIn(const QString &Campo, const QString &Tipo, const QString &Lista);
// "(Campo = 'a' or Campo IS NULL ...)" over the ticked items of a check list, at most the first 15; empty when
// none is ticked.
QString MontaFiltroCheckList(const QStringList &ItensMarcados, const QString &Campo);

// A condition whose typed values travel as parameters: append `sql` to the statement and bind `parameters`.
struct SqlFilter
{
    QString sql;
    QList<std::pair<QString, QString>> parameters;
};
// Name search as the user types it: terms separated by ";", the first matched as the start of Campo, every
// further one anywhere in it, all without regard to case, joined with AND; "%" and "_" keep their wildcard meaning.
// The patterns are bound as the parameters Parametro + "_1", Parametro + "_2" ... (use another Parametro for a
// second search in the same statement).
SqlFilter MontaFiltroLike(
    const QString &Campo, const QString &Texto, const QString &Parametro = QStringLiteral("FILTRO_LIKE"));

// --- Datasets ---
// Appends to Destino one record per record of Origem from its current one to its end, copying the values of the
// columns both have (names compared without regard to case) that are neither null nor empty text.
void CopiaRegistros(platform::data::Dataset &Origem, platform::data::Dataset &Destino);

// --- Files and operating system ---
// The number of lines after the first one; throws std::runtime_error when the file cannot be read.
int ContaLinhasArquivo(const QString &Arquivo);
// Deletes the files matching the wildcard name of Mascara in its folder; failures are ignored.
void ApagaArquivos(const QString &Mascara);
// The program's version "a.b.c.d"; with a non-blank Prefixo: Prefixo + " (" + version + ")".
QString RetornaVersaoExe(const QString &Prefixo = QString());
// The four numbers of the file version of a Windows program written one after the other (8.0.1.83 gives
// "80183"); "0" when the file is missing or has no version.
QString RetornaVersaoArquivo(const QString &Arquivo);
QString RetornaSerialVolume(const QString &Unidade);
// The system's root folder stands in for the Windows folder.
QString RetornaPastaWindows();
QString RetornaUsuarioWindows();

} // namespace core
