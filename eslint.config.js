// The JavaScript linter's rules: eslint's recommended ones, for the page's scripts
// (a browser, with the program that the page puts beside them), the
// service worker, and the scripts that node runs (tests, benchmark, icons), whose
// callbacks also run in the page.
'use strict';
const js = require('@eslint/js');
const globals = require('globals');

module.exports = [
  js.configs.recommended,
  {
    files: ['**/*.js'],
    languageOptions: { sourceType: 'commonjs', globals: { ...globals.node, ...globals.browser } },
  },
  {
    files: ['web/pagina.js'],
    languageOptions: {
      sourceType: 'script',
      globals: { ...globals.browser, crearPrecios: 'readonly' },
    },
  },
  {
    files: ['tests/exhaustiva/exhaustiva_entorno.js'],
    languageOptions: {
      sourceType: 'script',
      globals: { ...globals.node, Module: 'writable', ENV: 'writable' },
    },
  },
  {
    files: ['web/aplicacion/servicio.js.in'],
    languageOptions: { sourceType: 'script', globals: globals.serviceworker },
  },
];
