// Where the letters of a run go: the mail account of this machine (settings section "Mail"),
// the document printer (one print job per owner), or, for a trial run, a folder that receives
// each letter as a PDF file and each mail as a message file.
#pragma once

#include "mailing/core/StatusLetterRun.h"

namespace avola {

class Session;

// The account the letters are mailed through: settings section "Mail" ("Server", "Port",
// "Security" None/STARTTLS/TLS, "User", "Sender"); the sender's name is the centre's company
// name. The password is never among the settings.
SmtpAccount ReadSmtpAccount(Session& session);

// The sender of the run's mail.
MailIdentity SenderOf(const SmtpAccount& account);

// Prints each letter as one document on the print target the session has selected (the
// document printer), in its print quality. A letter that could not be sent is a failure with
// the printer's reason.
PaperPrinter PrintOnSelectedPrinter(Session& session, int printQuality);
// Writes each letter as a PDF file into the folder (a trial run).
PaperPrinter PrintIntoFolder(const QString& folder);

// The document name of an owner's printed letter.
QString LetterDocumentName(const OwnerLetter& owner);

}  // namespace avola
