#pragma once

#include <QString>

namespace core {

// The accounting database keeps several DESPES rows per commitment (PKEMP and DB): its first row, then
// reinforcements and further sub-elements; an annulment is a row of its own, with its own PKEMP, that points at
// the commitment through PKEMPA. A commitment's events, views and procedure rows join DESPES through these two rules,
// so that each commitment counts once.

// The join condition that takes the commitment's first DESPES row only: <despes> is the row of <pkemp> in
// database <db> with the lowest PK_DESPES. An annulling commitment (type 'DA') or a cancelling movement has a PKEMP
// of its own, so its events (liquidation annulments, payments) join its own first row.
QString primeiraLinhaEmpenho(const QString &despes, const QString &pkemp, const QString &db);
// The same for a source that carries the commitment as <origem>.PKEMP and <origem>.DB.
QString primeiraLinhaEmpenho(const QString &despes, const QString &origem);
// The first row <despes> of the commitment of a dated movement <movimento> that the statement starts from. The
// movement's key is read as "PKEMP + 0": the engine cannot reach the movements through their commitment index, so
// it reads the period's movements first and each one's commitment by its index, instead of every commitment and
// its movements before testing the period.
QString primeiraLinhaDoMovimento(const QString &despes, const QString &movimento);

// A procedure or view that returns several rows (events) per commitment, as a derived table with one row per
// commitment and the given per-commitment columns: "(SELECT DISTINCT <colunas> FROM <fonte>)".
QString umaLinhaPorEmpenho(const QString &fonte, const QString &colunas);

} // namespace core
