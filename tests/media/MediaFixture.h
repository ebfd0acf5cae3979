// Media dialog tests: a document window in a temporary site folder, pictures made on the spot, and
// file dialogs answered from the queue.
#pragma once

#include "documents/DocumentWindowFixture.h"
#include "documents/Form2.h"
#include "documents/RichTextBox.h"
#include "settings/Pickers.h"

#include <QImage>
#include <QPainter>

class MediaFixture : public DocumentWindowFixture {
protected:
    // A document saved as site/page.htm (its caption is its path) holding text, with the selection
    // given.
    Form2* savedDocument(const QString& text = QString(), qint64 selStart = 0, qint64 selLength = 0)
    {
        Form2* form = NewDocument();
        writeFile(QStringLiteral("site/page.htm"), text.toUtf8());
        form->setCaption(path(QStringLiteral("site/page.htm")));
        form->RichTextBox1->setText(text);
        form->RichTextBox1->select(selStart, selLength);
        return form;
    }

    Form2* untitledDocument(const QString& text = QString())
    {
        Form2* form = NewDocument();
        form->RichTextBox1->setText(text);
        form->RichTextBox1->setSelStart(text.size());
        return form;
    }

    // A picture of the size in a format the reader writes (png, jpg...), under the temporary folder.
    QString picture(const QString& name, QSize size, const QColor& color = QColor(40, 120, 200))
    {
        const QString full = path(name);
        QDir().mkpath(QFileInfo(full).absolutePath());
        QImage image(size, QImage::Format_RGB32);
        image.fill(color);
        EXPECT_TRUE(image.save(full));
        return full;
    }

    QString svgPicture(const QString& name, int width, int height)
    {
        return writeFile(name, QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\">"
                                              "<rect width=\"%1\" height=\"%2\" fill=\"green\"/></svg>")
                                   .arg(width)
                                   .arg(height)
                                   .toUtf8());
    }

    // Queues the file the next Open dialog answers with.
    void answerOpen(const QString& full) { Fakes().fileDialogs->openAnswers.push_back(answer(full)); }
    void answerCancel() { Fakes().fileDialogs->openAnswers.push_back(std::nullopt); }

    QStringList messages() const { return Fakes().messageBox->texts(); }
};
