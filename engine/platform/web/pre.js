// Runs inside the game's module before its main(): the user's data folder comes back
// from IndexedDB before the first frame, and goes back there after every durable
// write (Module.twPersist, called by the front end). The folder itself is the same
// files as on the desktop (settings.db, the analytics journals ...).

var TIDEWELL_DATA_DIR = "/userdata";

Module.preRun = Module.preRun || [];
Module.preRun.push(function() {
    ENV.TIDEWELL_DATA_DIR = TIDEWELL_DATA_DIR;
    ENV.TIDEWELL_FONT = "/fonts/tidewell-cjk.ttf";
    FS.mkdir(TIDEWELL_DATA_DIR);
    Module.twStorageReady = false;
    if (typeof indexedDB === "undefined") {
        Module.twStorageProblem("this browser keeps no IndexedDB");
        return;
    }
    FS.mount(IDBFS, {}, TIDEWELL_DATA_DIR);
    addRunDependency("tidewell-userdata");
    FS.syncfs(true, function(error) {
        if (error) {
            Module.twStorageProblem("the saved game could not be read back (" + error + ")");
        } else {
            Module.twStorageReady = true;
        }
        removeRunDependency("tidewell-userdata");
    });
    // Ask the browser not to evict the save under storage pressure (it may say no).
    if (navigator.storage && navigator.storage.persist) {
        navigator.storage.persist().catch(function() {});
    }
});

// One copy to IndexedDB at a time; writes made while one runs are taken by exactly
// one more copy right after it.
(function() {
    var copying = false;
    var again = false;
    Module.twPersist = function() {
        if (!Module.twStorageReady) return;
        if (copying) {
            again = true;
            return;
        }
        copying = true;
        Module.twPersistCount = (Module.twPersistCount || 0) + 1;
        FS.syncfs(false, function(error) {
            copying = false;
            if (error) console.error("tidewell: the save could not be written to IndexedDB: " + error);
            if (again) {
                again = false;
                Module.twPersist();
            } else if (Module.twPersisted) {
                Module.twPersisted();
            }
        });
    };
    Module.twPersistPending = function() { return copying || again; };
})();

Module.twStorageProblem = Module.twStorageProblem || function(reason) {
    console.error("tidewell: " + reason + "; this visit's progress will not be kept");
};
