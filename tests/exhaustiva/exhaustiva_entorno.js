// Run by node before the proof over every quote starts, in WebAssembly: the one
// variable of node's environment that it reads, which emscripten does not pass on.
'use strict';
Module.preRun = [
  () => {
    if (process.env.CTEST_PARALLEL_LEVEL !== undefined) {
      ENV.CTEST_PARALLEL_LEVEL = process.env.CTEST_PARALLEL_LEVEL;
    }
  },
];
