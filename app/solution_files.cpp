// solution_files.cpp: the solution folders of a build, an installation and the current folder.
#include "app/solution_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

std::vector<std::string> SolutionFolders() {
    const QDir program(QCoreApplication::applicationDirPath());
    return {
        program.filePath(QStringLiteral("solutions")).toStdString(),
        // Installed, the program lies in libexec and its shared files in share.
        QDir::cleanPath(program.filePath(QStringLiteral(WENDELOOP_INSTALLED_SOLUTIONS)))
            .toStdString(),
        QDir::current().filePath(QStringLiteral("solutions")).toStdString(),
    };
}

std::string FindSolution(std::string_view fileName, const std::vector<std::string>& folders) {
    const QString name =
        QString::fromUtf8(fileName.data(), static_cast<qsizetype>(fileName.size()));
    for (const std::string& folder : folders) {
        const QString path = QDir(QString::fromStdString(folder)).filePath(name);
        if (QFileInfo(path).isFile()) return path.toStdString();
    }
    return folders.empty()
               ? std::string(fileName)
               : QDir(QString::fromStdString(folders.front())).filePath(name).toStdString();
}
