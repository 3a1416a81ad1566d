SELECT /*PRG# 8425*/
       T.*
       ,count(1) OVER(PARTITION BY T.ID_CAMARA) TOTAL_CAMARA
  FROM (
      /*RASTREADOS BANDA A*/
       SELECT DECODE(NVL(PR.UTILIZA_DESCLASSIFICACAO_BANDA, 0),1, 'A', 'AB') BANDA
             ,'Carcaças Conforme' TIPO
             ,R.SEQUENCIA_ABATE
             ,L.SEQUENCIA SEQ_LOTE
             ,NVL(D.NUMERO_DIA,R.NUMERO_BRINCO) NUMERO_DIA
             ,D.DESCLASSIFICADO
             ,DA.SIGLA CLASSIFICACAO
             ,SUBSTR(DECODE(T.GRAXARIA,1,T.MOTIVO_DESCLASSIFICACAO,KORVA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO_CAMARA(R.ID_REGISTRO_ABATE,DECODE(NVL(PR.UTILIZA_DESCLASSIFICACAO_BANDA, 0),1, 'A', 'AB'))),1,100) STATUS
             ,SUBSTR(KORVA_PEC.PKG_HISTORICO_ANOMALIA.CONCATENA_ANOMALIAS_PONTO_CTRL(R.ID_REGISTRO_ABATE, 'CAM', 0, 0, DECODE(NVL(PR.UTILIZA_DESCLASSIFICACAO_BANDA, 0),1, 'A', 'AB')),0,40) ANOMALIAS
             ,DECODE(R.RESULTADO_CLASSIFICACAO, 'NR', 'NR', M.DESCRICAO) MOTIVO
             ,TRIM(USER) USUARIO
             ,DA.ID_DESTINO_ABATE
             ,T.GRAXARIA
             ,E.ID_CAMARA
        FROM  KORVA_PCP.LINHA_PRODUCAO LP
             ,KORVA_PEC.DIA D
             ,KORVA_PEC.REGISTRO_ABATE R
             ,KORVA_PEC.TIPIFICACAO_GADO T
             ,KORVA_PEC.LOTE_ABATE L
             ,KORVA_PEC.ORDEM_COMPRA_GADO OC
             ,KORVA_MAT.ENDERECO_ALMOXARIFADO E
             ,KORVA_PEC.DESTINO_ABATE DA
             ,KORVA_PEC.MOTIVO_DESCLASSIFICACAO M
             ,KORVA_PEC.PARAMETROS PR             
       WHERE PR.CODIGO_EMPRESA(+)       = OC.CODIGO_EMPRESA
         AND R.ID_TIPIFICACAO           = T.ID_TIPIFICACAO_GADO
         AND R.ID_LOTE_ABATE            = L.ID_LOTE_ABATE
         AND R.CODIGO_EMPRESA           = LP.CODIGO_EMPRESA
         AND D.ID_DIA(+)                = R.ID_DIA
         AND R.ID_ENDERECO_ALMOXARIFADO = E.ID_ENDERECO_ALMOXARIFADO
         AND L.ID_ORDEM_COMPRA_GADO     = OC.ID_ORDEM_COMPRA_GADO
         AND OC.ID_LINHA_PRODUCAO       = LP.ID_LINHA_PRODUCAO
         AND DA.ID_DESTINO_ABATE        = NVL(R.PROCEDENCIA_CAMARA, NVL(R.PROCEDENCIA_CLASSFINAL, L.ID_DESTINO_ABATE))
         AND R.MOTIVO_DESCLASSIFICACAO  = M.SIGLA(+)
         AND LP.ID_LINHA_PRODUCAO       = :ID_LINHA_PRODUCAO
         and not exists (select 1 
                          from korva_pec.v_descricao_ponto_controle vp
                              ,korva_pec.historico_anomalia hh
                         where hh.ponto_controle = vp.PONTO_CONTROLE(+)
                           and nvl(vp.ORDEM,0) < 7
                           and hh.id_registro_abate = r.id_registro_abate
                           and hh.resultado_classificacao in ('NR','NE')
                           and hh.banda = DECODE(NVL(PR.UTILIZA_DESCLASSIFICACAO_BANDA, 0),1, 'A', 'AB'))
         AND R.DATA_ABATE               = :DATA_ABATE
         and (((:filtrarProcedencia = 1) and
               (da.sigla in (select caracter from korva.clausula_in where chave = 3))) or
              (:filtrarProcedencia = 0))
         AND (((:FILTRARLOTE = 1) AND
               (L.SEQUENCIA IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 4))) OR
              (:FILTRARLOTE = 0))

union all

      SELECT DECODE(NVL(PR.UTILIZA_DESCLASSIFICACAO_BANDA, 0),1, 'A', 'AB') BANDA
             ,'Carcaças não Conforme' tipo
             ,R.SEQUENCIA_ABATE
             ,L.SEQUENCIA SEQ_LOTE
             ,NVL(D.NUMERO_DIA,R.NUMERO_BRINCO) NUMERO_DIA
             ,D.DESCLASSIFICADO
             ,DA.SIGLA CLASSIFICACAO
             ,SUBSTR(DECODE(T.GRAXARIA,1,T.MOTIVO_DESCLASSIFICACAO,KORVA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO_CAMARA(R.ID_REGISTRO_ABATE,DECODE(NVL(PR.UTILIZA_DESCLASSIFICACAO_BANDA, 0),1, 'A', 'AB'))),1,100) STATUS
             ,SUBSTR(KORVA_PEC.PKG_HISTORICO_ANOMALIA.CONCATENA_ANOMALIAS_PONTO_CTRL(R.ID_REGISTRO_ABATE, 'CAM', 0, 0, DECODE(NVL(PR.UTILIZA_DESCLASSIFICACAO_BANDA, 0),1, 'A', 'AB')),0,40) ANOMALIAS
             ,DECODE(R.RESULTADO_CLASSIFICACAO, 'NR', 'NR', M.DESCRICAO) MOTIVO
             ,TRIM(USER) USUARIO
             ,DA.ID_DESTINO_ABATE
             ,T.GRAXARIA
             ,E.ID_CAMARA
        FROM  KORVA_PCP.LINHA_PRODUCAO LP
             ,KORVA_PEC.DIA D
             ,KORVA_PEC.REGISTRO_ABATE R
             ,KORVA_PEC.TIPIFICACAO_GADO T
             ,KORVA_PEC.LOTE_ABATE L
             ,KORVA_PEC.ORDEM_COMPRA_GADO OC
             ,KORVA_MAT.ENDERECO_ALMOXARIFADO E
             ,KORVA_PEC.DESTINO_ABATE DA
             ,KORVA_PEC.MOTIVO_DESCLASSIFICACAO M
             ,KORVA_PEC.PARAMETROS PR
       WHERE PR.CODIGO_EMPRESA(+)       = OC.CODIGO_EMPRESA
         AND R.ID_TIPIFICACAO           = T.ID_TIPIFICACAO_GADO
         AND R.ID_LOTE_ABATE            = L.ID_LOTE_ABATE
         AND R.CODIGO_EMPRESA           = LP.CODIGO_EMPRESA
         AND D.ID_DIA(+)                = R.ID_DIA
         AND R.ID_ENDERECO_ALMOXARIFADO = E.ID_ENDERECO_ALMOXARIFADO
         AND L.ID_ORDEM_COMPRA_GADO     = OC.ID_ORDEM_COMPRA_GADO
         AND OC.ID_LINHA_PRODUCAO       = LP.ID_LINHA_PRODUCAO
         AND DA.ID_DESTINO_ABATE        = NVL(R.PROCEDENCIA_CAMARA,NVL(R.PROCEDENCIA_CLASSFINAL, L.ID_DESTINO_ABATE))
         and exists (select 1 
                      from korva_pec.v_descricao_ponto_controle vp
                          ,korva_pec.historico_anomalia hh
                     where hh.ponto_controle = vp.PONTO_CONTROLE(+)
                       and nvl(vp.ORDEM,0) < 7
                       and hh.id_registro_abate = r.id_registro_abate
                       and hh.resultado_classificacao in ('NR','NE')
                       and hh.banda = DECODE(NVL(PR.UTILIZA_DESCLASSIFICACAO_BANDA, 0),1, 'A', 'AB'))
         AND R.MOTIVO_DESCLASSIFICACAO  = M.SIGLA(+)
         AND LP.ID_LINHA_PRODUCAO       = :ID_LINHA_PRODUCAO
         AND R.DATA_ABATE               = :DATA_ABATE
         and (((:filtrarProcedencia = 1) and
               (da.sigla in (select caracter from korva.clausula_in where chave = 3))) or
              (:filtrarProcedencia = 0))
         AND (((:FILTRARLOTE = 1) AND
               (L.SEQUENCIA IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 4))) OR
              (:FILTRARLOTE = 0))

       UNION ALL

      /*RASTREADOS BANDA B*/
      SELECT 'B' BANDA
             ,'Carcaças Conforme' tipo
             ,R.SEQUENCIA_ABATE
             ,L.SEQUENCIA SEQ_LOTE
             ,NVL(D.NUMERO_DIA,R.NUMERO_BRINCO) NUMERO_DIA
             ,D.DESCLASSIFICADO
             ,DA.SIGLA CLASSIFICACAO
             ,SUBSTR(DECODE(T.GRAXARIA,1,T.MOTIVO_DESCLASSIFICACAO,KORVA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO_CAMARA(R.ID_REGISTRO_ABATE,'B')),1,100) STATUS
             ,SUBSTR(KORVA_PEC.PKG_HISTORICO_ANOMALIA.CONCATENA_ANOMALIAS_PONTO_CTRL(R.ID_REGISTRO_ABATE, 'CAM', 0, 0, 'B'),0,40) ANOMALIAS
             ,DECODE(R.RESULTADO_CLASSIFICACAO, 'NR', 'NR', M.DESCRICAO) MOTIVO
             ,TRIM(USER) USUARIO
             ,DA.ID_DESTINO_ABATE
             ,T.GRAXARIA
             ,E.ID_CAMARA
        FROM  KORVA_PCP.LINHA_PRODUCAO LP
             ,KORVA_PEC.DIA D
             ,KORVA_PEC.REGISTRO_ABATE R
             ,KORVA_PEC.TIPIFICACAO_GADO T
             ,KORVA_PEC.LOTE_ABATE L
             ,KORVA_PEC.ORDEM_COMPRA_GADO OC
             ,KORVA_MAT.ENDERECO_ALMOXARIFADO E
             ,KORVA_PEC.DESTINO_ABATE DA
             ,KORVA_PEC.MOTIVO_DESCLASSIFICACAO M
             ,KORVA_PEC.PARAMETROS PR
       WHERE PR.CODIGO_EMPRESA(+)       = OC.CODIGO_EMPRESA
         AND NVL(PR.UTILIZA_DESCLASSIFICACAO_BANDA, 0) = 1
         AND R.ID_TIPIFICACAO_B         = T.ID_TIPIFICACAO_GADO
         AND R.ID_LOTE_ABATE            = L.ID_LOTE_ABATE
         AND R.CODIGO_EMPRESA           = LP.CODIGO_EMPRESA
         AND D.ID_DIA(+)                = R.ID_DIA
         AND R.ID_ENDERECO_ALMOXARIFADO_B = E.ID_ENDERECO_ALMOXARIFADO
         AND L.ID_ORDEM_COMPRA_GADO     = OC.ID_ORDEM_COMPRA_GADO
         AND OC.ID_LINHA_PRODUCAO       = LP.ID_LINHA_PRODUCAO
         AND DA.ID_DESTINO_ABATE        = NVL(R.PROCEDENCIA_CAMARA_B,NVL(R.PROCEDENCIA_CLASSFINAL_B, L.ID_DESTINO_ABATE))
         AND R.MOTIVO_DESCLASSIFICACAO  = M.SIGLA(+)
         AND LP.ID_LINHA_PRODUCAO       = :ID_LINHA_PRODUCAO
         and not exists (select 1 
                          from korva_pec.v_descricao_ponto_controle vp
                              ,korva_pec.historico_anomalia hh
                         where hh.ponto_controle = vp.PONTO_CONTROLE(+)
                           and nvl(vp.ORDEM,0) < 7
                           and hh.id_registro_abate = r.id_registro_abate
                           and hh.resultado_classificacao in ('NR','NE')
                           and hh.banda = 'B')
         AND R.DATA_ABATE               = :DATA_ABATE
         and (((:filtrarProcedencia = 1) and
               (da.sigla in (select caracter from korva.clausula_in where chave = 3))) or
              (:filtrarProcedencia = 0))
         AND (((:FILTRARLOTE = 1) AND
               (L.SEQUENCIA IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 4))) OR
              (:FILTRARLOTE = 0))

union all

      SELECT 'B' BANDA
             ,'Carcaças não Conforme' tipo
             ,R.SEQUENCIA_ABATE
             ,L.SEQUENCIA SEQ_LOTE
             ,NVL(D.NUMERO_DIA,R.NUMERO_BRINCO) NUMERO_DIA
             ,D.DESCLASSIFICADO
             ,DA.SIGLA CLASSIFICACAO
             ,SUBSTR(DECODE(T.GRAXARIA,1,T.MOTIVO_DESCLASSIFICACAO,KORVA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO_CAMARA(R.ID_REGISTRO_ABATE,'B')),1,100) STATUS
             ,SUBSTR(KORVA_PEC.PKG_HISTORICO_ANOMALIA.CONCATENA_ANOMALIAS_PONTO_CTRL(R.ID_REGISTRO_ABATE, 'CAM', 0, 0, 'B'),0,40) ANOMALIAS
             ,DECODE(R.RESULTADO_CLASSIFICACAO, 'NR', 'NR', M.DESCRICAO) MOTIVO
             ,TRIM(USER) USUARIO
             ,DA.ID_DESTINO_ABATE
             ,T.GRAXARIA
             ,E.ID_CAMARA
        FROM  KORVA_PCP.LINHA_PRODUCAO LP
             ,KORVA_PEC.DIA D
             ,KORVA_PEC.REGISTRO_ABATE R
             ,KORVA_PEC.TIPIFICACAO_GADO T
             ,KORVA_PEC.LOTE_ABATE L
             ,KORVA_PEC.ORDEM_COMPRA_GADO OC
             ,KORVA_MAT.ENDERECO_ALMOXARIFADO E
             ,KORVA_PEC.DESTINO_ABATE DA
             ,KORVA_PEC.MOTIVO_DESCLASSIFICACAO M
             ,KORVA_PEC.PARAMETROS PR
       WHERE PR.CODIGO_EMPRESA(+)       = OC.CODIGO_EMPRESA
         AND NVL(PR.UTILIZA_DESCLASSIFICACAO_BANDA, 0) = 1
         AND R.ID_TIPIFICACAO_B         = T.ID_TIPIFICACAO_GADO
         AND R.ID_LOTE_ABATE            = L.ID_LOTE_ABATE
         AND R.CODIGO_EMPRESA           = LP.CODIGO_EMPRESA
         AND D.ID_DIA(+)                = R.ID_DIA
         AND R.ID_ENDERECO_ALMOXARIFADO_B = E.ID_ENDERECO_ALMOXARIFADO
         AND L.ID_ORDEM_COMPRA_GADO     = OC.ID_ORDEM_COMPRA_GADO
         AND OC.ID_LINHA_PRODUCAO       = LP.ID_LINHA_PRODUCAO
         AND DA.ID_DESTINO_ABATE        = NVL(R.PROCEDENCIA_CAMARA_B,NVL(R.PROCEDENCIA_CLASSFINAL_B, L.ID_DESTINO_ABATE))
         and exists (select 1 
                      from korva_pec.v_descricao_ponto_controle vp
                          ,korva_pec.historico_anomalia hh
                     where hh.ponto_controle = vp.PONTO_CONTROLE(+)
                       and nvl(vp.ORDEM,0) < 7
                       and hh.id_registro_abate = r.id_registro_abate
                       and hh.resultado_classificacao in ('NR','NE')
                       and hh.banda = 'B')
         AND R.MOTIVO_DESCLASSIFICACAO  = M.SIGLA(+)
         AND LP.ID_LINHA_PRODUCAO       = :ID_LINHA_PRODUCAO
         AND R.DATA_ABATE               = :DATA_ABATE
         and (((:filtrarProcedencia = 1) and
               (da.sigla in (select caracter from korva.clausula_in where chave = 3))) or
              (:filtrarProcedencia = 0))
         AND (((:FILTRARLOTE = 1) AND 
               (L.SEQUENCIA IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 4))) OR
              (:FILTRARLOTE = 0))

)T 
ORDER BY T.ID_CAMARA, T.SEQ_LOTE, T.SEQUENCIA_ABATE, T.BANDA
