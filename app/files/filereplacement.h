#pragma once

// What the saves that replace a file in one step share: the file a link
// names, the permissions the new content is given, the hidden temporary name
// beside the target and the move over it.

#include <QString>

#include <sys/types.h>

namespace FileReplacement {

// The file a chain of links ends at; the name itself when it is no link or
// the chain does not end.
QString linkTarget(const QString& fileName);

// The permissions of `target` when it exists (false when they cannot be
// read), otherwise those that a new file gets under the process's umask.
bool replacementMode(const QString& target, mode_t* mode);

// The QTemporaryFile template of a hidden file beside `target`.
QString temporaryTemplate(const QString& target);

// Renames `from` over `to` in one step; false when that fails.
bool moveOver(const QString& from, const QString& to);

} // namespace FileReplacement
