#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace standin {

//! multipart/form-data bodies as upload routes receive them.
namespace multipart {

//! One part: its form field name, the file name when it carries one, its declared type and
//! its bytes.
struct Part
{
    QString name;
    std::optional<QString> fileName;
    QByteArray contentType;
    QByteArray data;
};

struct Limits
{
    int maxParts = 16;
    qsizetype maxHeaderBytes = 8 * 1024;
    qsizetype maxPartBytes = 10 * 1024 * 1024;
};

//! The boundary named by a Content-Type header value; none unless it is multipart/form-data
//! with a boundary of 1 to 70 characters.
std::optional<QByteArray> boundaryOf(const QByteArray &contentType);

//! The parts of a body, or none when the body is malformed or exceeds a limit: no opening or
//! closing boundary, a part without a form-data Content-Disposition or name, a header section
//! without its end, too many parts, or a part or header larger than allowed.
std::optional<QList<Part>> parse(const QByteArray &body, const QByteArray &boundary,
                                 const Limits &limits = {});

} // namespace multipart
} // namespace standin
