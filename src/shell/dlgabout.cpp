#include "shell/dlgabout.h"
#include "version.h"

#include "base/batchthread.h"
#include "base/prompter.h"
#include "shell/programicon.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextStream>
#include <QVBoxLayout>

namespace {
const QString kSysInfoEntry = QStringLiteral("hardinfo.desktop");
const QString kSysInfoProgram = QStringLiteral("hardinfo");
constexpr qsizetype kValueCapacity = 1024;

// Desktop entry values escape space, line breaks, tab and backslash.
QString unescapeValue(const QString& raw)
{
    QString out;
    out.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw.at(i);
        if (c != QLatin1Char('\\') || i + 1 == raw.size()) {
            out.append(c);
            continue;
        }
        const QChar next = raw.at(++i);
        switch (next.unicode()) {
        case 's': out.append(QLatin1Char(' ')); break;
        case 'n': out.append(QLatin1Char('\n')); break;
        case 't': out.append(QLatin1Char('\t')); break;
        case 'r': out.append(QLatin1Char('\r')); break;
        case '\\': out.append(QLatin1Char('\\')); break;
        default: out.append(c).append(next); break;
        }
    }
    return out;
}
} // namespace

dlgAbout::dlgAbout(Prompter& prompter, QWidget* parent, const QString& systemRoot, const QString& renameGuardNote)
    : QDialog(parent)
    , m_prompter(prompter)
    , m_systemRoot(systemRoot)
{
    setObjectName(QStringLiteral("dlgAbout"));
    setWindowTitle(tr("About"));
    setModal(false);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("picIcon"));
    icon->setPixmap(ProgramPixmap(48));
    icon->setAlignment(Qt::AlignTop);

    auto* product = new QLabel(QStringLiteral(TORVANE_PRODUCT_LINE), this);
    product->setObjectName(QStringLiteral("lblVersion"));
    QFont bold = product->font();
    bold.setBold(true);
    product->setFont(bold);

    auto* description = new QLabel(tr("Renames many files at once.\n"
                                      "Copyright \u00a9 Torvane Software."),
        this);
    description->setObjectName(QStringLiteral("lblDescription"));

    auto* warning
        = new QLabel(tr("Warning: this computer program is protected by copyright law and international treaties. "
                        "Unauthorized reproduction or distribution of this program, or any portion of it, "
                        "may result in severe civil and criminal penalties."),
            this);
    warning->setObjectName(QStringLiteral("lblDisclaimer"));
    warning->setWordWrap(true);

    auto* support = new QLabel(tr("Support: support@torvane.example.org\n"
                                  "Web site: https://torvane.example.org/"),
        this);
    support->setObjectName(QStringLiteral("lblSupport"));
    support->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_cmdSysInfo = new QPushButton(tr("&System Info..."), this);
    m_cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    m_cmdSysInfo->setAutoDefault(false);
    m_cmdOk = new QPushButton(tr("&OK"), this);
    m_cmdOk->setObjectName(QStringLiteral("cmdOk"));
    m_cmdOk->setDefault(true);
    setTabOrder(m_cmdSysInfo, m_cmdOk);

    connect(m_cmdOk, &QPushButton::clicked, this, &dlgAbout::cmdOkClicked);
    connect(m_cmdSysInfo, &QPushButton::clicked, this, &dlgAbout::cmdSysInfoClicked);

    auto* text = new QVBoxLayout;
    text->addWidget(product);
    text->addWidget(description);
    text->addSpacing(6);
    text->addWidget(support);
    if (!renameGuardNote.isEmpty()) {
        auto* guard = new QLabel(renameGuardNote, this);
        guard->setObjectName(QStringLiteral("lblRenameGuard"));
        guard->setWordWrap(true);
        text->addSpacing(6);
        text->addWidget(guard);
    }
    text->addStretch();

    auto* top = new QHBoxLayout;
    top->setSpacing(16);
    top->addWidget(icon);
    top->addLayout(text, 1);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_cmdOk);
    buttons->addWidget(m_cmdSysInfo);
    buttons->addStretch();

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(warning, 1);
    bottom->addLayout(buttons);

    auto* outer = new QVBoxLayout(this);
    outer->addLayout(top);
    outer->addSpacing(8);
    outer->addLayout(bottom);
    // The warning wraps: the height follows from the width, in every language.
    constexpr int kWidth = 480;
    resize(kWidth, outer->hasHeightForWidth() ? outer->totalHeightForWidth(kWidth) : sizeHint().height());
    m_cmdOk->setFocus();
}

QString dlgAbout::DefaultRenameGuardNote()
{
    return RenameGuardNote();
}

QString dlgAbout::DefaultSystemRoot()
{
    return QStringLiteral("/usr/share/applications");
}

void dlgAbout::cmdOkClicked()
{
    close();
}

void dlgAbout::cmdSysInfoClicked()
{
    StartSysInfo();
}

bool dlgAbout::GetKeyValue(const QString& root, const QString& keyName, const QString& valueName, QString& value)
{
    value.clear();
    QFile key(root + QLatin1Char('/') + keyName);
    if (!key.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;

    QTextStream in(&key);
    bool inEntryGroup = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            inEntryGroup = line == QStringLiteral("[Desktop Entry]");
            continue;
        }
        if (!inEntryGroup)
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals <= 0 || line.left(equals).trimmed() != valueName)
            continue;
        QString text = unescapeValue(line.mid(equals + 1).trimmed()).left(kValueCapacity);
        if (text.endsWith(QChar(0)))
            text.chop(1);
        value = text;
        return true;
    }
    return false;
}

bool dlgAbout::startProgram(QString program, QStringList arguments)
{
    if (program.isEmpty())
        return false;
    if (!program.contains(QLatin1Char('/')))
        program = QStandardPaths::findExecutable(program);
    const QFileInfo info(program);
    if (program.isEmpty() || !info.isFile() || !info.isExecutable())
        return false;
    return QProcess::startDetached(info.absoluteFilePath(), arguments);
}

void dlgAbout::StartSysInfo()
{
    bool started = false;
    QString value;
    if (GetKeyValue(m_systemRoot, kSysInfoEntry, QStringLiteral("Exec"), value)) {
        QStringList words = QProcess::splitCommand(value);
        words.removeIf([](const QString& word) { return word.startsWith(QLatin1Char('%')); });
        if (!words.isEmpty()) {
            const QString program = words.takeFirst();
            started = startProgram(program, words);
        }
    } else if (GetKeyValue(m_systemRoot, kSysInfoEntry, QStringLiteral("Path"), value)
        && QFileInfo::exists(value + QLatin1Char('/') + kSysInfoProgram)) {
        started = startProgram(value + QLatin1Char('/') + kSysInfoProgram, {});
    }
    if (!started)
        m_prompter.Message(tr("System Information Is Unavailable At This Time"), kAppTitle, Prompter::Icon::None,
            Prompter::Buttons::Ok);
}
