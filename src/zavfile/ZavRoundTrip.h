// The reader and writer round trip on raw bytes, shared by the corpus replay
// test and the fuzz target: the bytes are read as a ZAV file into an element
// and written back as the file's bytes.
#pragma once

#include <string>

// The bytes written after reading the bytes; empty when they hold no line.
// The file is placed in the folder given (created by the caller). The BTL
// merge of an EZST line runs only with bMergeBtl: it changes the text once,
// so a round trip with it is no fixed point.
std::string ZavReadWrite(const std::string& bytes, const std::string& strFolder,
                         bool bMergeBtl = false);
