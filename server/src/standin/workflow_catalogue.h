#pragma once

// The workflow catalogue as the stand-in knows it: the events, schedules and actions the
// client's modules register (module names, keys, payloads), kept here as a copy because the
// stand-in builds no client code; a test compares the copy with the client's registry. A
// stored workflow document is checked against it before anything is written.

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

namespace standin::workflowcatalogue {

struct Entry
{
    QString module;
    QString key;
    //! Schedules: the payload names, in order.
    QStringList payloads = {};
};

const QList<Entry> &events();
const QList<Entry> &schedules();
//! `key` is the action name.
const QList<Entry> &actions();

//! Whether a schedule may run on `pattern`: once a day (second 0, one minute, one hour, every
//! day) and none of the frequent patterns.
bool isPatternAllowed(const QString &pattern);

//! The deepest tree and the largest document (compact JSON bytes) a workflow may be.
constexpr int kMaxDepth = 64;
constexpr qsizetype kMaxDocumentBytes = 1024 * 1024;

//! Checks a workflow document (the request's "workflow"); throws Refusal (400 for a document of
//! the wrong shape, depth or size, 422 for one the catalogue does not know) with a Turkish
//! text.
void checkDocument(const QJsonValue &document);

//! A document of `nodeCount` wait and action nodes under a known event, for speed checks.
QJsonObject generatedDocument(int nodeCount);

} // namespace standin::workflowcatalogue
