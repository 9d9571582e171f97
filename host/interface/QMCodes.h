/* Result codes: four characters packed big-endian into 32 bits. */
#ifndef QM_HOST_INTERFACE_CODES_H
#define QM_HOST_INTERFACE_CODES_H

#include "QMTypes.h"

#define QM_FOURCC(a, b, c, d) \
  ((ASErr)(((uint32_t)(uint8_t)(a) << 24) | ((uint32_t)(uint8_t)(b) << 16) | ((uint32_t)(uint8_t)(c) << 8) | (uint32_t)(uint8_t)(d)))

#ifdef __cplusplus
namespace qm {

/* "!MSG" -> 0x214D5347. Exactly four characters. */
constexpr ASErr FourCharCode(const char (&text)[5]) {
  return static_cast<ASErr>((static_cast<uint32_t>(static_cast<uint8_t>(text[0])) << 24) |
                            (static_cast<uint32_t>(static_cast<uint8_t>(text[1])) << 16) |
                            (static_cast<uint32_t>(static_cast<uint8_t>(text[2])) << 8) |
                            static_cast<uint32_t>(static_cast<uint8_t>(text[3])));
}

constexpr ASErr kNoErr = 0;
constexpr ASErr kUnhandledMsgErr = FourCharCode("!MSG");
constexpr ASErr kOutOfMemoryErr = FourCharCode("!MEM");
constexpr ASErr kCantHappenErr = FourCharCode("CANT");
constexpr ASErr kCanceledErr = FourCharCode("STOP");
constexpr ASErr kNoSelectionErr = FourCharCode("!sel");
constexpr ASErr kTooManySegmentsErr = FourCharCode("SEGM");
constexpr ASErr kTextPathFullySelectedErr = FourCharCode("fLtP");
constexpr ASErr kStartupFailedErr = FourCharCode("EPN ");
/* Failures the plug-in reports to the user through its error alert. */
constexpr ASErr kLayerLockedOrHiddenErr = FourCharCode("NESS");
constexpr ASErr kContainsTextPathErr = FourCharCode("iNtP");
constexpr ASErr kLockedOrHiddenInGroupErr = FourCharCode("iUnT");
constexpr ASErr kSuiteAcquisitionFailedErr = FourCharCode("AqsF");
constexpr ASErr kStartupFileErr = FourCharCode("ioEr");
constexpr ASErr kUnsupportedArtErr = FourCharCode("ELIO");
constexpr ASErr kUnexpandedAppearanceErr = FourCharCode("UnEx");
constexpr ASErr kRequiredArtNotSelectedErr = FourCharCode("!nNo");
constexpr ASErr kUnitTooSmallErr = FourCharCode("TsUW");
constexpr ASErr kNothingToImportErr = FourCharCode("!imP");
constexpr ASErr kNothingToExportErr = FourCharCode("!exP");
constexpr ASErr kSameFileImportExportErr = FourCharCode("spSt");
constexpr ASErr kEndOfFileErr = FourCharCode("!eOF");
constexpr ASErr kCannotOpenFileErr = FourCharCode("!oPn");
constexpr ASErr kUnknownErr = FourCharCode("xxxx");
/* Numeric host codes for memory exhaustion (not four-character codes). */
constexpr ASErr kMemFullErr = -108;
constexpr ASErr kHostOutOfMemoryErr = 271;
/* Marks where the optional suites begin in the plug-in's suite table. */
constexpr int32_t kOptionalSuitesMarker = FourCharCode("OPTS");
/* Host-side codes (the reference host answers these). */
constexpr ASErr kSuiteNotFoundErr = FourCharCode("S!Fd");
constexpr ASErr kNotImplementedErr = FourCharCode("!Imp");
constexpr ASErr kBadParameterErr = FourCharCode("parm");
// A path operation left no art.
constexpr ASErr kNothingLeftErr = FourCharCode("!out");
constexpr ASErr kBadArtErr = FourCharCode("ART?");
constexpr ASErr kWrongArtTypeErr = FourCharCode("TYP?");
constexpr ASErr kIndexOutOfRangeErr = FourCharCode("IDX?");
constexpr ASErr kNoDocumentErr = FourCharCode("DOC?");
/* No preference is stored under the key. */
constexpr ASErr kNoSuchPreferenceErr = FourCharCode("!prf");
/* A preference is stored under the key, but as another kind of value. */
constexpr ASErr kPreferenceKindErr = FourCharCode("!pty");
/* A destination buffer cannot hold the answer. */
constexpr ASErr kBufferTooShortErr = FourCharCode("Shrt");
/* A view has no control of the id an action names. */
constexpr ASErr kTGLViewUnknownControlErr = FourCharCode("!ctl");
/* The control an action names is disabled or hidden. */
constexpr ASErr kTGLViewDisabledControlErr = FourCharCode("-ctl");
/* A modal dialog that the host had no more actions for; the dialog counts
 * as cancelled. */
constexpr ASErr kTGLViewNoAnswerErr = FourCharCode("?dlg");
/* A dictionary, action block or art has no entry (tag) under the key. */
constexpr ASErr kNoSuchKeyErr = FourCharCode("!key");
/* The entry under the key is of another kind. */
constexpr ASErr kEntryKindErr = FourCharCode("!kty");
/* An effect with nothing to do: its input is left as it was. */
constexpr ASErr kNoEffectErr = FourCharCode("noEf");
/* The host has no folder of the asked kind, or the plug-in no file path. */
constexpr ASErr kNoSuchFolderErr = FourCharCode("!fld");

}  // namespace qm
#endif

#endif
