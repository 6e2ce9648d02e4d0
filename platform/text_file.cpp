// text_file.cpp: text files read by line and saved whole, through Qt's file classes.
#include "platform/text_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>

#include "platform/exceptions.h"

namespace {

std::string FullPath(const std::string& path) {
    return QFileInfo(QString::fromStdString(path)).absoluteFilePath().toStdString();
}

// The system's reason for the last failure, as a sentence. A short write leaves Qt without a
// reason of its own; the system's error number still tells it (a full disk, a size limit).
std::string Reason(const QFileDevice& file) {
    QString text = file.error() == QFileDevice::NoError ? QString() : file.errorString();
    if ((text.isEmpty() || text == QStringLiteral("Unknown error")) && errno != 0) {
        text = qt_error_string(errno);
    }
    if (text.isEmpty()) text = QStringLiteral("Unknown error");
    return text.toStdString();
}

}  // namespace

std::vector<std::string> SplitLines(std::string_view text) {
    if (auto zero = text.find('\0'); zero != std::string_view::npos) text = text.substr(0, zero);
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
        // CR LF is one line end; LF CR is two.
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
    return lines;
}

std::vector<std::string> ReadTextLines(const std::string& path) {
    QFile file(QString::fromStdString(path));
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        throw EFOpenError("Cannot open file \"" + FullPath(path) + "\". " + Reason(file));
    }
    const QByteArray bytes = file.readAll();
    return SplitLines(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

void WriteTextLines(const std::string& path, const std::vector<std::string>& lines) {
    QByteArray bytes;
    for (const std::string& line : lines) {
        bytes.append(line.data(), static_cast<qsizetype>(line.size()));
        bytes.append("\r\n", 2);
    }
    // The new text goes to a temporary file that replaces the old one only once it is complete.
    // The explicit flush matters: commit() does not notice a buffered write that failed (a full
    // disk, a size limit) and would put the cut-off text in place of the old file.
    QSaveFile file(QString::fromStdString(path));
    errno = 0;
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush() ||
        !file.commit()) {
        const std::string reason = Reason(file);
        file.cancelWriting();
        throw EFCreateError("Cannot create file \"" + FullPath(path) + "\". " + reason);
    }
}
