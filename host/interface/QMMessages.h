/* Message records the host passes to PluginMain, and the caller and
 * selector texts. Every record starts with SPMessageData. */
#ifndef QM_HOST_INTERFACE_MESSAGES_H
#define QM_HOST_INTERFACE_MESSAGES_H

#include "QMBasicSuite.h"
#include "QMTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Entry point exported by the plug-in. */
typedef ASErr (*QMPluginMainProc)(const char* caller, const char* selector, void* message);
#define kQMPluginEntryName "PluginMain"

#define kSPValidSPMessageData 0x53504D44 /* "SPMD" */

typedef struct SPMessageData {
  int32_t SPCheck;           /* kSPValidSPMessageData */
  SPPluginRef self;          /* the host's reference for this plug-in */
  void* globals;             /* kept by the host between messages for the plug-in */
  const SPBasicSuite* basic; /* acquires every other suite */
} SPMessageData;

/* "SP Interface", "SP Access", "SP Properties", "SP Cache". */
typedef struct SPInterfaceMessage {
  SPMessageData d;
} SPInterfaceMessage;
typedef SPInterfaceMessage SPAccessMessage;

typedef struct AINotifierMessage {
  SPMessageData d;
  AINotifierHandle notifier;
  const char* type;
  void* notifyData;
} AINotifierMessage;

typedef struct AIMenuMessage {
  SPMessageData d;
  AIMenuItemHandle menuItem;
} AIMenuMessage;

typedef struct AIToolMessage {
  SPMessageData d;
  AIToolHandle tool;
  AIRealPoint cursor; /* artwork coordinates */
  int32_t modifiers;  /* kModifierShift, kModifierAlt, kModifierCtrl */
} AIToolMessage;

/* One record for every live-effect selector; each uses the fields its
 * comment names and leaves the others zero. */
typedef struct AILiveEffectMessage {
  SPMessageData d;
  AILiveEffectHandle effect;
  /* The instance's dictionary ("Edit Parameters", "Go Live", "Scale
   * Parameters"); the first set for "Interpolate Parameters". */
  AILiveEffectParameters parameters;
  AIArtHandle art; /* input art for "Go Live"; the output replaces it */
  /* "Go Live": the art the instance belongs to (tags live there). */
  AIArtHandle sourceArt;
  /* "Edit Parameters": the instance is being made now. */
  AIBoolean isNewInstance;
  /* "Interpolate Parameters": the second set, where the result goes, and the
   * fraction t (0 gives the second set, 1 the first). */
  AILiveEffectParameters secondParameters;
  AILiveEffectParameters outputParameters;
  AIReal t;
  /* "Scale Parameters": the factor, and the flag the plug-in sets when it
   * scaled something. */
  AIReal scaleFactor;
  AIBoolean scaledParameters;
} AILiveEffectMessage;

typedef struct AIFilterMessage {
  SPMessageData d;
  AIFilterHandle filter;
  void* parameters;
} AIFilterMessage;

typedef struct AIDoActionMessage {
  SPMessageData d;
  AIBoolean showDialog;
  const void* actionData; /* starts with a 16-bit action number */
  size_t actionDataSize;
  /* The recorded values (the action manager suite reads them). */
  struct _AIActionParamValue* parameters;
} AIDoActionMessage;

typedef struct AIPluginGroupMessage {
  SPMessageData d;
  AIPluginGroupHandle entry;
  AIArtHandle art;
} AIPluginGroupMessage;

typedef struct AIAnnotatorMessage {
  SPMessageData d;
  AIAnnotatorHandle annotator;
  AIDocumentViewHandle view;
  AIRealRect invalidationRect;
  AIAnnotatorDrawer drawer; /* "AI Draw" only */
} AIAnnotatorMessage;

/* Callers. */
#define kSPInterfaceCaller "SP Interface"
#define kSPAccessCaller "SP Access"
#define kSPPropertiesCaller "SP Properties"
#define kSPCacheCaller "SP Cache"
#define kCallerAINotifier "AI Notifier"
#define kCallerAIMenu "AI Menu"
#define kCallerAITool "AI Tool"
#define kCallerAILiveEffect "AI Live Effect"
#define kCallerAIFilter "AI Filter"
#define kCallerAIPluginGroup "AI Plugin Group"
#define kCallerAIAnnotation "AI Annotation"
#define kCallerAIFileFormat "AI File Format"
#define kCallerAITimer "AI Timer"
#define kCallerAIClipboard "AI Clipboard"
#define kCallerActionManager "Action Manager"
#define kCallerWorkspaceManager "Workspace Manager"

/* Selectors. */
#define kSPInterfaceStartupSelector "Startup"
#define kSPInterfaceShutdownSelector "Shutdown"
#define kSPInterfaceAboutSelector "About"
#define kSPAccessReloadSelector "Reload"
#define kSPAccessUnloadSelector "Unload"
#define kSPPropertiesAcquireSelector "Acquire"
#define kSPPropertiesReleaseSelector "Release"
#define kSPPluginPurgeCachesSelector "Plug-in Purge"
#define kSelectorAINotify "AI Notify"
#define kSelectorAIGoMenuItem "AI Go"
#define kSelectorAIUpdateMenuItem "AI Update"

/* Notifier types the host sends. */
#define kAIApplicationStartedNotifier "AI Application Started Notifier"
#define kAIApplicationShutdownNotifier "AI Application Shutdown Notifier"
/* After a document is opened or created and is the current document. */
#define kAIDocumentOpenedNotifier "AI Document Opened Notifier"
/* After the current document was closed. */
#define kAIDocumentClosedNotifier "AI Document Closed Notifier"
/* After a message changed the current document. */
#define kAIDocumentChangedNotifier "AI Document Changed Notifier"
#define kAIArtSelectionChangedNotifier "AI Art Selection Changed Notifier"
/* After the current document's ruler units changed. */
#define kAIDocumentRulerUnitChangedNotifier "AI Document Ruler Unit Changed Notifier"

#ifdef __cplusplus
}
#endif

#endif
