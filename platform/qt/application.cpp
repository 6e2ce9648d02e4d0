// application.cpp: the error box titled after the program, and its replaceable reporter.
#include "platform/qt/application.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <cctype>

namespace {

void ShowErrorBox(const std::string& title, const std::string& text) {
    MakeErrorBox(title, text)->exec();
}

Reporter& CurrentReporter() {
    static Reporter reporter = ShowErrorBox;
    return reporter;
}

}  // namespace

std::unique_ptr<QMessageBox> MakeErrorBox(const std::string& title, const std::string& text) {
    auto box =
        std::make_unique<QMessageBox>(QMessageBox::Critical, QString::fromStdString(title),
                                      QString(), QMessageBox::Ok, QApplication::activeWindow());
    // Messages quote text from files. Read as markup, a quoted tag would be drawn, or would make
    // the box load whatever file an image tag names; so the format is set before the text.
    box->setTextFormat(Qt::PlainText);
    box->setText(QString::fromStdString(text));
    return box;
}

std::string ApplicationTitle(std::string_view programPath) {
    const size_t slash = programPath.find_last_of("/\\");
    std::string_view name =
        slash == std::string_view::npos ? programPath : programPath.substr(slash + 1);
    name = name.substr(0, name.find('.'));
    std::string title;
    for (const char c : name)
        title += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!title.empty())
        title[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(title[0])));
    return title;
}

std::string ApplicationTitle() {
    return ApplicationTitle(QCoreApplication::applicationFilePath().toStdString());
}

Reporter SetReporter(Reporter reporter) {
    Reporter old = std::move(CurrentReporter());
    CurrentReporter() = reporter ? std::move(reporter) : Reporter(ShowErrorBox);
    return old;
}

void ReportException(const std::exception& error) { Report(MessageText(error.what())); }

void Report(const std::string& message) { CurrentReporter()(ApplicationTitle(), message); }
