#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace widget {

//! A multipart/form-data body: text fields, then one file.
struct MultipartForm
{
    QList<QPair<QString, QString>> fields;
    QString fileField = QStringLiteral("file");
    //! The name the server sees; only its last path segment is sent.
    QString fileName;
    QByteArray fileContentType = QByteArrayLiteral("application/octet-stream");
    QByteArray fileContent;

    //! The value of the Content-Type header, with the boundary.
    QByteArray contentType() const;
    //! The encoded body. The boundary is drawn afresh for each form and never occurs in it.
    QByteArray encode();

private:
    bool boundaryOccursIn(const QByteArray &boundary) const;

    QByteArray m_boundary;
};

} // namespace widget
