message(FATAL_ERROR "GoogleTest was not found when the build was configured, so no test was "
                    "built or run. Install the Debian package libgtest-dev "
                    "(apt-get install libgtest-dev), then configure and build again.")
