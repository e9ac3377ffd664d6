#include "widget/upload/multipart_form.h"

#include <QFileInfo>
#include <QRandomGenerator>

namespace widget {

namespace {

// Names and file names go into a quoted header parameter: quotes and line breaks are escaped
// the way browsers do, so a crafted file name cannot end the header or add one.
QByteArray quotedParameter(const QString &value)
{
    QByteArray out = value.toUtf8();
    out.replace('"', "%22");
    out.replace('\r', "%0D");
    out.replace('\n', "%0A");
    return '"' + out + '"';
}

QByteArray randomBoundary()
{
    static const char alphabet[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    QByteArray boundary = "----stravon-form-";
    for (int i = 0; i < 24; ++i)
        boundary += alphabet[QRandomGenerator::global()->bounded(int(sizeof alphabet) - 1)];
    return boundary;
}

} // namespace

bool MultipartForm::boundaryOccursIn(const QByteArray &boundary) const
{
    if (fileContent.contains(boundary))
        return true;
    for (const auto &field : fields) {
        if (field.second.toUtf8().contains(boundary))
            return true;
    }
    return false;
}

QByteArray MultipartForm::contentType() const
{
    return "multipart/form-data; boundary=" + m_boundary;
}

QByteArray MultipartForm::encode()
{
    QByteArray body;
    do {
        m_boundary = randomBoundary();
        body.clear();
        for (const auto &[name, value] : std::as_const(fields)) {
            body += "--" + m_boundary + "\r\n";
            body += "Content-Disposition: form-data; name=" + quotedParameter(name) + "\r\n\r\n";
            body += value.toUtf8() + "\r\n";
        }
        body += "--" + m_boundary + "\r\n";
        body += "Content-Disposition: form-data; name=" + quotedParameter(fileField) +
                "; filename=" + quotedParameter(QFileInfo(fileName).fileName()) + "\r\n";
        body += "Content-Type: " + fileContentType + "\r\n\r\n";
        body += fileContent + "\r\n";
        body += "--" + m_boundary + "--\r\n";
        // A boundary that happens to occur inside the content would cut the file short.
    } while (boundaryOccursIn(m_boundary));
    return body;
}

} // namespace widget
